// Marks the line at fault in a text box: a layer behind the box holds the same text, with that
// line in a <mark>, and follows the box's scrolling. Where the fault stands is the engine's
// reading (a problem's lineStart and lineEnd, bytes of the UTF-8 text).

const encoder = new TextEncoder();
const decoder = new TextDecoder();

/** The index in text of its byte offset. @param {string} text @param {number} byte */
export function indexOfByte(text, byte) {
  return decoder.decode(encoder.encode(text).subarray(0, byte)).length;
}

export class TextMarks {
  /** @param {HTMLTextAreaElement} textBox @param {HTMLElement} layer */
  constructor(textBox, layer) {
    this.textBox = textBox;
    this.layer = layer;
    textBox.addEventListener("scroll", () => this.follow());
  }

  follow() {
    this.layer.scrollTop = this.textBox.scrollTop;
    this.layer.scrollLeft = this.textBox.scrollLeft;
  }

  /**
   * Marks bytes lineStart to lineEnd of text, or nothing with no line.
   * @param {string} text @param {{ lineStart: number, lineEnd: number } | null} line
   */
  show(text, line) {
    this.textBox.setAttribute("aria-invalid", String(Boolean(line)));
    if (!line || line.lineStart < 0) {
      this.layer.replaceChildren();
      return;
    }
    const start = indexOfByte(text, line.lineStart);
    const end = indexOfByte(text, line.lineEnd);
    const mark = document.createElement("mark");
    mark.textContent = text.slice(start, end) || " ";
    // The text after the line keeps the layer as tall and as wide as the box's content.
    this.layer.replaceChildren(text.slice(0, start), mark, text.slice(end) + "\n");
    this.follow();
  }
}
