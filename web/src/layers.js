// The layers of a polycube design (PolycubeLayers and its blocks): a "Layer" field that picks
// the layer the grid shows, "Add layer" and "Remove layer", which change the design's text
// through the engine's own edit (a step of the history like any other), and the view's
// "Exploded" switch. Which text is a polycube drawing, how many layers it has and where each
// block stands is the engine's reading; this module only asks for it and shows it.

import { emptyCharacter, toBytes, toText, withBlock, withGrid } from "./design_text.js";
import { thumbnail } from "./thumbnail.js";

/** polymesh's command for a flat design's command, for a polycube design. */
const cubeCommands = { pieces: "cubes", tray: "box" };

/**
 * polymesh's command for the design: its pieces' (pieces) and its holder's (tray), as cubes
 * and a box for a polycube design.
 * @param {string} command @param {boolean} polycube
 */
export function meshCommand(command, polycube) {
  return polycube ? (cubeCommands[command] ?? command) : command;
}

/** The program that writes the design's OpenSCAD model. @param {boolean} polycube */
export const scadProgram = (polycube) => (polycube ? "cubegen" : "piecegen");

/**
 * The solids with each one raised by share times its height above the bed, so that the layers
 * of an assembled polycube set stand apart, each piece with the lowest layer it stands in.
 * @param {{ name: string, positions: Float32Array, triangles: Uint32Array }[]} solids
 * @param {number} share
 */
export function explodedSolids(solids, share) {
  return solids.map((solid) => {
    const p = solid.positions;
    let low = Infinity;
    for (let i = 2; i < p.length; i += 3) low = Math.min(low, p[i]);
    const rise = Math.max(0, low) * share;
    const positions = p.slice();
    for (let i = 2; i < positions.length; i += 3) positions[i] += rise;
    return { ...solid, positions };
  });
}

/**
 * The text with the grid of each of its layers cut or grown to rows by columns, new cells
 * empty. read(k) is the engine's reading of layer k of text; each layer's rows are written
 * where that reading says, the top layer first, so that the places of those below stand.
 * @param {string} text @param {number} layers @param {number} rows @param {number} columns
 * @param {(layer: number) => Promise<any>} read
 * @returns {Promise<string | null>} null where a layer does not read
 */
export async function resizedLayers(text, layers, rows, columns, read) {
  const readings = await layerReadings(layers, read);
  if (!readings) return null;
  let resized = text;
  for (const reading of readings.reverse()) {
    const empty = emptyCharacter(reading.definitions) ?? ".".charCodeAt(0);
    resized = withGrid(resized, reading, reading.grid.resized(rows, columns, empty), empty);
  }
  return resized;
}

/**
 * The readings of layers 1 to layers of a text (read(k) the engine's reading of layer k), or
 * null where one does not read.
 * @param {number} layers @param {(layer: number) => Promise<any>} read
 */
async function layerReadings(layers, read) {
  const readings = [];
  for (let k = 1; k <= layers; k++) {
    const reading = await read(k);
    if (!reading || !("grid" in reading)) return null;
    readings.push(reading);
  }
  return readings;
}

/**
 * The text with the block of each of its layers replaced by that of the same layer of a
 * solution of cubes (read(text, k) the engine's reading of a text's layer k), the top layer
 * first; null where the two have other numbers of layers, or one does not read.
 * @param {string} text @param {string} solution @param {(text: string, layer: number) => Promise<any>} read
 */
export async function withLayersOf(text, solution, read) {
  const first = await read(solution, 1);
  const layers = first?.layers ?? 0;
  const own = await read(text, 1);
  if (!layers || own?.layers !== layers) return null;
  const theirs = await layerReadings(layers, (k) => read(solution, k));
  const ours = await layerReadings(layers, (k) => read(text, k));
  if (!theirs || !ours) return null;
  const bytes = toBytes(solution);
  let taken = text;
  for (let k = layers - 1; k >= 0; k--) {
    const block = toText(bytes.subarray(theirs[k].lineStart, theirs[k].end + "end2d".length));
    taken = withBlock(taken, ours[k], block);
  }
  return taken;
}

/**
 * A drawing of cubes pictured layer by layer from the bottom, side by side, its pieces'
 * letters on them; first is its first layer's reading (alone where another layer does not
 * read), read(k) reads layer k.
 * @param {any} first @param {(layer: number) => Promise<any>} read @param {{ css: (byte: number) => string }} colours
 */
export async function layeredThumbnail(first, read, colours) {
  const box = document.createElement("span");
  box.className = "layers";
  const readings = (await layerReadings(first.layers, read)) ?? [first];
  for (const reading of readings) box.append(thumbnail(reading, colours, { letters: true, fit: 60 }));
  return box;
}

/** How far apart the exploded view pulls the layers: a layer rises by this share of its height. */
export const explodedShare = 0.6;

export class LayerControls {
  /**
   * @param {{ design: import("./design.js").Design, readings: import("./readings.js").Readings,
   *   field: HTMLInputElement, count: HTMLElement, add: HTMLButtonElement, remove: HTMLButtonElement,
   *   exploded: HTMLInputElement, message: HTMLElement,
   *   edit: (text: string, action: "add" | "remove", layer: number) => Promise<{ status: number, text?: string }>,
   *   read: (text: string, layer: number) => Promise<any>, messageOf: (result: any) => string }} parts
   */
  constructor({ design, readings, field, count, add, remove, exploded, message, edit, read, messageOf }) {
    this.design = design;
    this.readLayer = read;
    this.read = readings.of("text");
    this.controls = { field, count, add, remove, exploded };
    field.addEventListener("change", () => {
      const layer = Number.parseInt(field.value, 10);
      if (Number.isInteger(layer) && layer >= 1) readings.showLayer("text", layer);
    });
    exploded.addEventListener("change", () => design.setOption("exploded", exploded.checked));
    /** @param {"add" | "remove"} action */
    const change = async (action) => {
      const text = design.text;
      const layer = this.read.layer;
      message.textContent = "";
      const result = await edit(text, action, layer);
      if (result.status !== 0) {
        message.textContent = messageOf(result);
        return;
      }
      // An edit typed meanwhile wins: this one was made of an older text.
      if (design.text !== text) return;
      // The grid goes to the new layer, or to the one below the removed one.
      readings.parts.text.wanted = action === "add" ? layer + 1 : Math.max(1, layer - 1);
      design.setText(result.text, { source: "layers" });
    };
    add.addEventListener("click", () => change("add"));
    remove.addEventListener("click", () => change("remove"));
    readings.listen((part) => part === "text" && this.show());
    design.listen(({ parts }) => parts.has("options") && this.show());
    this.show();
  }

  /** Cuts or grows every layer to rows by columns, as one step. @param {number} rows @param {number} columns */
  async resize(rows, columns) {
    const text = this.design.text;
    const resized = await resizedLayers(text, this.read.layers, rows, columns, (k) => this.readLayer(text, k));
    if (resized !== null && this.design.text === text) this.design.setText(resized, { source: "size" });
  }

  show() {
    const { field, count, remove, exploded } = this.controls;
    const layers = this.read.layers;
    field.max = String(Math.max(1, layers));
    field.disabled = layers < 2;
    if (document.activeElement !== field) field.value = String(this.read.layer);
    count.textContent = layers ? `of ${layers}` : "(flat drawing)";
    remove.disabled = layers < 2;
    exploded.checked = Boolean(this.design.options.exploded);
    exploded.disabled = !layers;
    // The tests wait for the grid to show the layer picked.
    document.body.dataset.gridLayer = String(this.read.layer);
  }
}
