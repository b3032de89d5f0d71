// One drawn text of the design (its text, or its region's) as a grid editor, a text box and
// row and column fields: edits of any of them change the design, and each shows the design's
// text and the engine's reading of it.

import { GridEditor } from "./grid_editor.js";
import { Grid, withGrid } from "./design_text.js";

export class DrawnText {
  /**
   * @param {{ design: import("./design.js").Design, readings: import("./readings.js").Readings,
   *           part: "text" | "region", gridBox: HTMLElement, textBox: HTMLTextAreaElement,
   *           rows: HTMLInputElement, columns: HTMLInputElement, label: string,
   *           currentCharacter: () => number, pickCharacter: (byte: number) => void,
   *           resizeLayers?: (rows: number, columns: number) => void }} parts
   */
  constructor({
    design,
    readings,
    part,
    gridBox,
    textBox,
    rows,
    columns,
    label,
    currentCharacter,
    pickCharacter,
    resizeLayers,
  }) {
    this.design = design;
    this.part = part;
    /** What changed this part last: "grid" edits may run ahead of their reading. */
    this.lastSource = "";
    this.read = readings.of(part);
    this.textBox = textBox;
    this.gridBox = gridBox;
    this.rows = rows;
    this.columns = columns;
    this.editor = new GridEditor(gridBox, {
      label,
      isEmpty: (/** @type {number} */ byte) => this.read.isEmpty(byte),
      colours: () => this.read.colours,
      currentCharacter,
      emptyCharacter: () => this.read.empty,
      pickCharacter,
      // A text from elsewhere (typed, undone, loaded) is not yet the grid's until it is read:
      // painting then would write the grid of the older text over it.
      stale: () => this.read.text !== design[part] && this.lastSource !== "grid",
      onChange: (/** @type {Grid} */ grid, /** @type {{ final: boolean }} */ { final }) =>
        this.set(this.withGrid(grid), "grid", final),
    });
    textBox.addEventListener("input", () => this.set(textBox.value, "text", true));
    const resize = () => {
      const h = Number.parseInt(rows.value, 10);
      const w = Number.parseInt(columns.value, 10);
      if (!(h >= 1 && h <= 99 && w >= 1 && w <= 99)) return;
      const grid = this.read.grid ?? new Grid(0, 0);
      if (grid.width === w && grid.height === h) return;
      // Every layer of a polycube drawing has the same size.
      if (resizeLayers && this.read.layers > 1) return resizeLayers(h, w);
      this.set(this.withGrid(grid.resized(h, w, this.read.empty)), "size", true);
    };
    rows.addEventListener("change", resize);
    columns.addEventListener("change", resize);
    // A drag's text reaches the box when the drag ends: laying out a long text at every
    // pointer event would hold the drag up.
    let behind = false;
    design.listen(({ source, parts, final }) => {
      if (parts.has(part)) this.lastSource = source;
      if (source === "text" || !(parts.has(part) || behind)) return;
      behind = !final;
      if (final) textBox.value = design[part];
    });
    readings.listen((p) => p === part && this.showReading());
    textBox.value = design[part];
  }

  /** @param {string} text @param {string} source @param {boolean} final */
  set(text, source, final) {
    if (this.part === "text") this.design.setText(text, { source, final });
    else this.design.setRegion(text, { source, final });
  }

  // The text with the grid as its drawing. The grid holds every edit so far, so it is written
  // into the text that the last reading was made of, which may be older than the design's
  // while a reading is under way.
  /** @param {Grid} grid */
  withGrid(grid) {
    const reading = this.read.reading;
    if (reading && !("grid" in reading)) return this.design[this.part];
    return withGrid(this.read.text, reading, grid, this.read.empty);
  }

  showReading() {
    const reading = this.read.reading;
    // A drawing at fault keeps the last good grid, greyed, until the text is good again.
    const faulty = Boolean(reading && "problem" in reading);
    this.gridBox.classList.toggle("stale", faulty);
    if (faulty) return;
    const grid = this.read.grid;
    this.editor.show(grid);
    if (!grid) return;
    for (const [field, value] of [
      [this.rows, grid.height],
      [this.columns, grid.width],
    ]) {
      if (document.activeElement !== field) field.value = String(value);
    }
  }
}
