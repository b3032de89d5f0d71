// The page's notice line: what just happened to the design ("Opened a shared design", a refused
// link, a storage that is full), with a button to act on it where there is one.

export class Notice {
  /** @param {HTMLElement} line */
  constructor(line) {
    this.line = line;
    this.text = document.createElement("span");
    this.button = document.createElement("button");
    this.button.type = "button";
    this.button.hidden = true;
    /** @type {(() => void) | null} */
    this.action = null;
    this.button.addEventListener("click", () => {
      const action = this.action;
      this.clear();
      action?.();
    });
    line.append(this.text, " ", this.button);
    line.hidden = true;
  }

  /** @param {string} text @param {{ label: string, run: () => void }} [action] */
  show(text, action) {
    this.text.textContent = text;
    this.action = action?.run ?? null;
    this.button.textContent = action?.label ?? "";
    this.button.hidden = !action;
    this.line.hidden = !text;
  }

  clear() {
    this.show("");
  }
}
