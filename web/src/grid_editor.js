// The grid editor: a canvas of cells painted with a pointer (mouse, pen or touch) or the
// keyboard. It holds no design of its own: it shows a Grid and reports each change of it
// through onChange. A drag paints every cell on the line between two pointer events, and on a
// touch screen it paints rather than scrolls. A live line tells a screen reader the current cell.

import { cellLine } from "./cell_line.js";

export class GridEditor {
  // options: { label, isEmpty(byte), colours(), currentCharacter(), emptyCharacter(),
  //            pickCharacter(byte), onChange(grid, {final}) }
  /** @param {HTMLElement} container @param {any} options */
  constructor(container, options) {
    this.options = options;
    this.grid = null;
    this.cursor = { row: 0, column: 0 };
    this.canvas = document.createElement("canvas");
    this.canvas.tabIndex = 0;
    this.canvas.setAttribute("role", "application");
    this.canvas.setAttribute("aria-label", options.label);
    this.canvas.setAttribute("aria-roledescription", "grid of cells");
    this.canvas.style.touchAction = "none";
    this.where = document.createElement("p");
    this.where.className = "cell-line";
    this.where.setAttribute("aria-live", "polite");
    this.where.id = `${container.id}-cell`;
    this.canvas.setAttribute("aria-describedby", this.where.id);
    container.append(this.canvas, this.where);
    this.painting = null;
    this.canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    this.canvas.addEventListener("pointerdown", (e) => this.pointerDown(e));
    this.canvas.addEventListener("pointermove", (e) => this.pointerMove(e));
    window.addEventListener("pointerup", () => this.pointerUp());
    window.addEventListener("pointercancel", () => this.pointerUp());
    this.canvas.addEventListener("keydown", (e) => this.keyDown(e));
    this.canvas.addEventListener("focus", () => this.draw());
    this.canvas.addEventListener("blur", () => this.draw());
  }

  /** Shows grid, except while a drag paints (its end reports the whole change). @param {import("./design_text.js").Grid | null} grid */
  show(grid) {
    if (this.painting) return;
    this.grid = grid;
    if (grid) {
      this.cursor.row = Math.min(this.cursor.row, Math.max(grid.height - 1, 0));
      this.cursor.column = Math.min(this.cursor.column, Math.max(grid.width - 1, 0));
    }
    this.draw();
    this.tell();
  }

  // The current cell and its character, for a screen reader.
  tell() {
    const { row, column } = this.cursor;
    const byte = this.grid && row < this.grid.height && column < this.grid.width ? this.grid.at(row, column) : null;
    const what = byte === null ? "" : this.options.isEmpty(byte) ? "empty" : String.fromCharCode(byte);
    this.where.textContent = byte === null ? "" : `Row ${row + 1}, column ${column + 1}: ${what}`;
  }

  cellSize() {
    if (!this.grid) return 20;
    const longest = Math.max(this.grid.width, this.grid.height, 1);
    return Math.max(5, Math.min(28, Math.floor(440 / longest)));
  }

  draw() {
    const grid = this.grid;
    const size = this.cellSize();
    const width = grid ? grid.width : 0;
    const height = grid ? grid.height : 0;
    this.canvas.width = Math.max(width * size, size);
    this.canvas.height = Math.max(height * size, size);
    const g = this.canvas.getContext("2d");
    g.fillStyle = "#fff";
    g.fillRect(0, 0, this.canvas.width, this.canvas.height);
    if (!grid) return;
    g.font = `${Math.floor(size * 0.6)}px monospace`;
    g.textAlign = "center";
    g.textBaseline = "middle";
    const colours = this.options.colours();
    for (let r = 0; r < height; r++) {
      for (let c = 0; c < width; c++) {
        const byte = grid.at(r, c);
        if (!this.options.isEmpty(byte)) {
          g.fillStyle = colours.css(byte);
          g.fillRect(c * size, r * size, size, size);
          if (size >= 12) {
            g.fillStyle = "#000";
            g.fillText(String.fromCharCode(byte), c * size + size / 2, r * size + size / 2 + 1);
          }
        }
      }
    }
    g.strokeStyle = "rgba(0,0,0,0.18)";
    g.lineWidth = 1;
    g.beginPath();
    for (let r = 0; r <= height; r++) g.rect(0, r * size + 0.5, width * size, 0);
    for (let c = 0; c <= width; c++) g.rect(c * size + 0.5, 0, 0, height * size);
    g.stroke();
    if (document.activeElement === this.canvas) {
      g.strokeStyle = "#06c";
      g.lineWidth = 2;
      g.strokeRect(this.cursor.column * size + 1, this.cursor.row * size + 1, size - 2, size - 2);
    }
  }

  /** The cell under a pointer event; off the grid null, or with clamp the nearest cell at its edge. */
  cellAt(event, clamp = false) {
    if (!this.grid || !this.grid.width || !this.grid.height) return null;
    const rect = this.canvas.getBoundingClientRect();
    const size = this.cellSize();
    const column = Math.floor(((event.clientX - rect.left) * (this.canvas.width / rect.width)) / size);
    const row = Math.floor(((event.clientY - rect.top) * (this.canvas.height / rect.height)) / size);
    const inside = row >= 0 && column >= 0 && row < this.grid.height && column < this.grid.width;
    if (!inside && !clamp) return null;
    const within = (/** @type {number} */ v, /** @type {number} */ n) => Math.max(0, Math.min(n - 1, v));
    return { row: within(row, this.grid.height), column: within(column, this.grid.width) };
  }

  // Paints one cell; returns whether the grid changed.
  paint(row, column, erase) {
    if (this.options.stale?.()) return false;
    const byte = erase ? this.options.emptyCharacter() : this.options.currentCharacter();
    if (byte === null || this.grid.at(row, column) === byte) return false;
    this.grid = this.grid.with(row, column, byte);
    return true;
  }

  pointerDown(event) {
    const cell = this.cellAt(event);
    if (!cell) return;
    event.preventDefault();
    this.canvas.focus();
    this.cursor = cell;
    this.painting = { erase: event.button === 2 || event.shiftKey, changed: false, last: cell };
    this.canvas.setPointerCapture?.(event.pointerId);
    this.paintLine(cell, cell);
  }

  /** @param {PointerEvent} event */
  pointerMove(event) {
    if (!this.painting) return;
    // Every event the browser merged into this one, in order, so that no turn of the path is cut.
    for (const e of event.getCoalescedEvents?.() ?? [event]) {
      const cell = this.cellAt(e, true);
      if (!cell) continue;
      this.paintLine(this.painting.last, cell);
      this.painting.last = cell;
      this.cursor = cell;
    }
  }

  // Paints the cells from one to the other and reports the change as unfinished.
  paintLine(from, to) {
    let changed = false;
    for (const { row, column } of cellLine(from, to)) changed = this.paint(row, column, this.painting.erase) || changed;
    if (!changed) return;
    this.painting.changed = true;
    this.draw();
    this.tell();
    this.options.onChange(this.grid, { final: false });
  }

  pointerUp() {
    if (!this.painting) return;
    const changed = this.painting.changed;
    this.painting = null;
    if (changed) this.options.onChange(this.grid, { final: true });
  }

  keyDown(event) {
    if (!this.grid || event.ctrlKey || event.metaKey || event.altKey) return;
    const moves = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
    const { row, column } = this.cursor;
    if (moves[event.key]) {
      const [dr, dc] = moves[event.key];
      this.cursor = {
        row: Math.max(0, Math.min(this.grid.height - 1, row + dr)),
        column: Math.max(0, Math.min(this.grid.width - 1, column + dc)),
      };
      if (event.shiftKey && this.paint(this.cursor.row, this.cursor.column, false)) {
        this.options.onChange(this.grid, { final: true });
      }
    } else if (event.key === " " || event.key === "Enter") {
      if (this.paint(row, column, false)) this.options.onChange(this.grid, { final: true });
    } else if (event.key === "Delete" || event.key === "Backspace") {
      if (this.paint(row, column, true)) this.options.onChange(this.grid, { final: true });
    } else if (event.key.length === 1 && event.key.charCodeAt(0) < 256) {
      this.options.pickCharacter(event.key.charCodeAt(0));
    } else {
      return;
    }
    event.preventDefault();
    this.draw();
    this.tell();
  }
}
