// Edits of the design's text: the drawing block rewritten from the grid, and setting lines
// written by the form. Which bytes are cells, and what they mean, is the engine's reader's
// answer (readDrawing); this module only splices bytes where that answer says.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export const toBytes = (text) => encoder.encode(text);
export const toText = (bytes) => decoder.decode(bytes);

// A grid of cells as drawing characters (bytes), row by row.
export class Grid {
  constructor(width, height, cells) {
    this.width = width;
    this.height = height;
    this.cells = cells ?? new Uint8Array(width * height);
  }
  at(row, column) {
    return this.cells[row * this.width + column];
  }
  with(row, column, byte) {
    const cells = this.cells.slice();
    cells[row * this.width + column] = byte;
    return new Grid(this.width, this.height, cells);
  }
  // The same grid cut or grown to height by width, new cells filled with fill.
  resized(height, width, fill) {
    const cells = new Uint8Array(width * height).fill(fill);
    for (let r = 0; r < Math.min(height, this.height); r++) {
      for (let c = 0; c < Math.min(width, this.width); c++) cells[r * width + c] = this.at(r, c);
    }
    return new Grid(width, height, cells);
  }
  rows() {
    const rows = [];
    for (let r = 0; r < this.height; r++) {
      rows.push(this.cells.subarray(r * this.width, (r + 1) * this.width));
    }
    return rows;
  }
}

// The character that stands for an empty square: one defined as 0, the dot when it is.
export function emptyCharacter(definitions) {
  const dot = ".".charCodeAt(0);
  if (definitions.get(dot) === 0) return dot;
  for (const [byte, value] of definitions) if (value === 0) return byte;
  return null;
}

// The smallest piece value from 1 to 127 that no character stands for yet.
export function freeValue(definitions) {
  const used = new Set(definitions.values());
  for (let v = 1; v < 128; v++) if (!used.has(v)) return v;
  return null;
}

const isBlank = (/** @type {number} */ b) => b === 0x20 || b === 0x0a || b === 0x0d;
// A byte past ASCII is part of a longer UTF-8 character: no definition can name it alone.
const nameable = (/** @type {number} */ b) => !isBlank(b) && b < 0x80;

// Definitions "C=v" to add to the line of start2d so that every byte of the grid, and the
// empty character, is a drawing character. Returns [text to append, the new definitions].
export function missingDefinitions(definitions, grid, empty) {
  const defs = new Map(definitions);
  let added = "";
  const need = new Set(grid.cells);
  need.add(empty);
  for (const byte of need) {
    if (defs.has(byte) || !nameable(byte)) continue;
    const value = byte === empty ? 0 : freeValue(defs);
    if (value === null) continue;
    defs.set(byte, value);
    added += ` ${String.fromCharCode(byte)}=${value}`;
  }
  return [added, defs];
}

function concat(parts) {
  const length = parts.reduce((n, p) => n + p.length, 0);
  const out = new Uint8Array(length);
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

function rowBytes(grid) {
  const lines = [];
  for (const row of grid.rows()) lines.push(row, toBytes("\n"));
  return lines;
}

// The text with its drawing block's rows replaced by the grid's. reading is the engine's
// reading of this text's block: where its start2d line ends (lineEnd) and where its end2d
// keyword stands (end). Characters the grid uses that the block does not define are defined
// at the end of the start2d line. Without a block (reading null) one is added at the end.
export function withGrid(text, reading, grid, empty) {
  const bytes = toBytes(text);
  if (!reading) {
    const [added] = missingDefinitions(new Map(), grid, empty);
    const lead = bytes.length && bytes[bytes.length - 1] !== 0x0a ? "\n" : "";
    return text + lead + "start2d" + added + "\n" + toText(concat(rowBytes(grid))) + "end2d\n";
  }
  const [added] = missingDefinitions(reading.definitions, grid, empty);
  return toText(
    concat([bytes.subarray(0, reading.lineEnd), toBytes(added + "\n"), ...rowBytes(grid), bytes.subarray(reading.end)]),
  );
}

// The text with its drawing block (from the start2d keyword to the end of the end2d keyword)
// replaced by another block's text.
export function withBlock(text, reading, blockText) {
  const bytes = toBytes(text);
  if (!reading) return text + (text.endsWith("\n") || !text ? "" : "\n") + blockText + "\n";
  return toText(
    concat([bytes.subarray(0, reading.lineStart), toBytes(blockText), bytes.subarray(reading.end + "end2d".length)]),
  );
}

/**
 * Where the engine's reader (readSetting) found a setting.
 * @typedef {{ found: boolean, occurrences: number, line: number, lineStart: number, equals: boolean,
 *   valueStart: number, valueEnd: number, readable: boolean, inComment: boolean }} SettingPlace
 */

const isSpace = (/** @type {number} */ b) => b === 0x20 || b === 0x09 || b === 0x0a || b === 0x0d;

/**
 * The bytes of the value as written where the programs read it: from just after "=" (and its
 * blanks) to the next blank, also past where their reading stops ("1e30" is read as 1), so that
 * an edit replaces all of it. Null where no value stands (the name without "=", or no name).
 * @param {Uint8Array} bytes @param {SettingPlace} place @returns {[number, number] | null}
 */
function valueSpan(bytes, place) {
  if (!place.found || !place.equals) return null;
  let start = place.valueStart;
  while (start < place.valueEnd && isSpace(bytes[start])) start++;
  let end = Math.max(place.valueEnd, start);
  while (end < bytes.length && !isSpace(bytes[end])) end++;
  return [start, end];
}

/**
 * The text with NAME's value changed to value at the very place the programs read it (the first
 * occurrence of the name, in a comment too); where they find no value, a line NAME=value goes
 * before the line they would look at (or first), so that it is the one they read.
 * @param {string} text @param {string} name @param {string} value @param {SettingPlace} place
 */
export function withSetting(text, name, value, place) {
  const bytes = toBytes(text);
  const span = valueSpan(bytes, place);
  if (!span) {
    const at = place.found ? place.lineStart : 0;
    return toText(concat([bytes.subarray(0, at), toBytes(`${name}=${value}\n`), bytes.subarray(at)]));
  }
  return toText(concat([bytes.subarray(0, span[0]), toBytes(value), bytes.subarray(span[1])]));
}

/** The value as written where the programs read it, or null where none stands. @param {string} text @param {SettingPlace} place */
export function settingText(text, place) {
  const bytes = toBytes(text);
  const span = valueSpan(bytes, place);
  return span ? toText(bytes.subarray(span[0], span[1])) : null;
}

/** What the form says of where a setting stands, when a reader might not see it: "" otherwise. @param {string} name @param {SettingPlace} place */
export function settingPlaceNote(name, place) {
  const notes = [];
  if (place.inComment) notes.push(`${name} is read from a comment, on line ${place.line}`);
  if (place.occurrences > 1) {
    notes.push(`${name} stands ${place.occurrences} times: the programs read the first, on line ${place.line}`);
  }
  return notes.join("; ");
}

/**
 * A new design's text: the settings given (each as its line) and a blank drawing of rows by
 * columns empty squares, nothing else.
 * @param {[string, string | null][]} settings names and values as written, null where not set
 * @param {number} rows @param {number} columns
 */
export function blankDesign(settings, rows, columns) {
  const lines = [];
  for (const [name, value] of settings) if (value !== null) lines.push(`${name}=${value}\n`);
  const dot = ".".charCodeAt(0);
  const grid = new Grid(columns, rows, new Uint8Array(rows * columns).fill(dot));
  return withGrid(lines.length ? lines.join("") + "\n" : "", null, grid, dot);
}
