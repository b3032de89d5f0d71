// The engine's readings of the design's two drawings (its text's and its region's), made in a
// worker as the texts change, the newest text winning; "read" tells which part was read.

import { readDrawing, readLane } from "./engine_calls.js";
import { Colours } from "./colors.js";
import { emptyCharacter } from "./design_text.js";

/** @typedef {import("./engine_calls.js").Reading} Reading */
/** @typedef {"text" | "region"} DrawnPart */

class PartReading {
  constructor() {
    this.lane = readLane();
    /** The text that reading is of (the design's may be newer while a reading is under way). */
    this.text = "";
    /** @type {Reading} */
    this.reading = null;
    /** @type {Colours | null} */
    this.palette = null;
    /** The hues of the last drawing read: a drawing at fault keeps the last good one's. @type {Float64Array | null} */
    this.hues = null;
    /** The layer of a polycube drawing to read (1 the bottom one); the engine keeps it within the drawing's. */
    this.wanted = 1;
  }
  /** The drawing's layers, 0 for a flat drawing (or one with no reading yet). */
  get layers() {
    return (this.reading && this.reading.layers) || 0;
  }
  /** The layer read. */
  get layer() {
    return (this.reading && this.reading.layer) || 1;
  }
  /** @returns {Map<number, number>} */
  get definitions() {
    return (this.reading && "definitions" in this.reading && this.reading.definitions) || new Map();
  }
  get grid() {
    return (this.reading && "grid" in this.reading && this.reading.grid) || null;
  }
  get message() {
    return (this.reading && "message" in this.reading && this.reading.message) || "";
  }
  get colours() {
    this.palette ??= new Colours(this.hues);
    return this.palette;
  }
  /** The character of an empty square: one defined as 0, the dot without one. */
  get empty() {
    return emptyCharacter(this.definitions) ?? ".".charCodeAt(0);
  }
  /** @param {number} byte */
  isEmpty(byte) {
    return (this.definitions.get(byte) ?? 0) === 0;
  }
}

export class Readings extends EventTarget {
  /** @param {import("./design.js").Design} design */
  constructor(design) {
    super();
    this.design = design;
    /** @type {Record<DrawnPart, PartReading>} */
    this.parts = { text: new PartReading(), region: new PartReading() };
    design.listen(({ parts }) => {
      if (parts.has("text")) this.read("text");
      if (parts.has("region")) this.read("region");
    });
  }

  /** @param {DrawnPart} part */
  of(part) {
    return this.parts[part];
  }

  /** Shows layer of the part's polycube drawing: reads it again at that layer. @param {DrawnPart} part @param {number} layer */
  showLayer(part, layer) {
    this.parts[part].wanted = layer;
    return this.read(part);
  }

  /** Reads the part's current text; resolves when it is read, or a newer one took its place. @param {DrawnPart} part */
  async read(part) {
    const text = this.design[part];
    const reading = await readDrawing(text, this.parts[part].lane, this.parts[part].wanted);
    if (reading === undefined) return;
    const p = this.parts[part];
    p.text = text;
    p.reading = reading;
    if (reading && "hues" in reading) p.hues = reading.hues;
    p.palette = null;
    // The layer the engine read: within the drawing's layers, also after one was removed.
    if (reading?.layers) p.wanted = reading.layer;
    this.dispatchEvent(new CustomEvent("read", { detail: part }));
  }

  /** @param {(part: DrawnPart) => void} listener */
  listen(listener) {
    this.addEventListener("read", (e) => listener(/** @type {CustomEvent<DrawnPart>} */ (e).detail));
  }
}
