// The palette: the drawing's piece characters as one radio group (one Tab stop, arrow keys
// move the choice), each on its colour with text of enough contrast, and the character that
// painting uses.

import { textColour } from "./colors.js";

export class Palette extends EventTarget {
  /** @param {HTMLElement} group an element of role radiogroup @param {HTMLInputElement} field the character's text box */
  constructor(group, field) {
    super();
    this.group = group;
    this.field = field;
    this.character = "A".charCodeAt(0);
    /** @type {number[]} */
    this.bytes = [];
    /** @type {import("./colors.js").Colours | null} */
    this.colours = null;
    field.addEventListener("input", () => {
      if (field.value) this.pick(field.value.charCodeAt(0));
    });
    group.addEventListener("keydown", (e) => this.keyDown(e));
  }

  /** Whether byte can paint: a visible ASCII character other than "=". @param {number} byte */
  static paints(byte) {
    return byte > 0x20 && byte < 0x7f && byte !== 0x3d;
  }

  /** @param {number} byte */
  pick(byte) {
    if (!Palette.paints(byte)) return;
    this.character = byte;
    this.field.value = String.fromCharCode(byte);
    this.draw();
    this.dispatchEvent(new Event("pick"));
  }

  /** The drawing's piece characters and their colours. @param {Map<number, number>} definitions @param {import("./colors.js").Colours} colours */
  show(definitions, colours) {
    this.bytes = [...definitions].filter(([b, v]) => v !== 0 && Palette.paints(b)).map(([b]) => b);
    this.colours = colours;
    this.draw();
  }

  draw() {
    const bytes = [...new Set([...this.bytes, this.character])].sort((a, b) => a - b);
    const had = this.group.contains(document.activeElement);
    this.group.replaceChildren();
    for (const byte of bytes) {
      const b = document.createElement("button");
      const letter = String.fromCharCode(byte);
      b.type = "button";
      b.textContent = letter;
      const [red, green, blue] = this.colours?.rgb(byte) ?? [1, 1, 1];
      b.style.background = `rgb(${red * 255} ${green * 255} ${blue * 255})`;
      b.style.color = textColour([red, green, blue]);
      b.setAttribute("role", "radio");
      b.setAttribute("aria-checked", String(byte === this.character));
      b.title = `Paint with ${letter}`;
      b.tabIndex = byte === this.character ? 0 : -1;
      b.addEventListener("click", () => this.pick(byte));
      this.group.append(b);
      if (had && byte === this.character) b.focus();
    }
  }

  /** @param {KeyboardEvent} event */
  keyDown(event) {
    const steps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
    if (!(event.key in steps)) return;
    event.preventDefault();
    const bytes = [...this.group.children].map((b) => b.textContent.charCodeAt(0));
    const at = bytes.indexOf(this.character);
    this.pick(bytes[(at + steps[event.key] + bytes.length) % bytes.length]);
  }
}
