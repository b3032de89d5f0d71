// One engine instance in a worker of the page: it is handed the compiled engine, then runs the
// calls it is sent one at a time, off the page's thread.

import { Engine } from "./engine.js";
import { packSolids } from "./packed_solids.js";

/** @type {Engine | null} */
let engine = null;

/** The solids of polymesh's arguments, at fewer segments where they would pass budget triangles. */
function meshesWithin(
  /** @type {string[]} */ args,
  /** @type {object} */ files,
  /** @type {number | null} */ segments,
  /** @type {number} */ budget,
) {
  const at = (/** @type {number | null} */ n) =>
    engine.meshes(n === null ? args : [...args, "--segments", String(n)], files);
  const count = (/** @type {{ solids: { triangles: Uint32Array }[] }} */ r) =>
    r.solids.reduce((n, s) => n + s.triangles.length / 3, 0);
  // Edges take triangles in proportion to the segments and rounded corners to their square:
  // a small mesh, scaled by the square, bounds the large one's count from above.
  const probe = 8;
  let shown = segments;
  if (segments !== null && segments > probe) {
    const small = at(probe);
    if (small.status !== 0) return { ...small, segments: probe, triangles: 0 };
    const estimate = count(small) * (segments / probe) ** 2;
    if (estimate > budget) shown = Math.max(3, Math.floor(segments * Math.sqrt(budget / estimate)));
  }
  for (;;) {
    const result = at(shown);
    const triangles = count(result);
    if (result.status !== 0 || triangles <= budget || shown === null || shown <= 3) {
      return { ...result, segments: shown, triangles };
    }
    shown = Math.max(3, Math.min(shown - 1, Math.floor(shown * Math.sqrt(budget / triangles))));
  }
}

/**
 * The 3D view's solids: the pieces', and the tray's (tray, its arguments, or null) within
 * what the pieces leave of the budget, both at the same segments.
 * @param {{ pieces: string[], tray: string[] | null, files: object, segments: number | null, budget: number }} job
 */
function viewMeshes({ pieces, tray, files, segments, budget }) {
  const start = performance.now();
  const made = meshesWithin(pieces, files, segments, budget);
  let trayMade = {
    status: 0,
    stdout: new Uint8Array(0),
    stderr: new Uint8Array(0),
    solids: [],
    segments: made.segments,
    triangles: 0,
  };
  if (tray && made.status === 0) {
    trayMade = meshesWithin(tray, files, made.segments ?? segments, Math.max(budget - made.triangles, 1));
  }
  const packed = (/** @type {any} */ r) => ({ ...r, solids: packSolids(r.solids) });
  return { pieces: packed(made), tray: packed(trayMade), mesh: performance.now() - start };
}

const calls = {
  viewMeshes,
  run: (/** @type {string} */ program, /** @type {string[]} */ args, /** @type {object} */ files) =>
    engine.run(program, args, files),
  meshes: (/** @type {string[]} */ args, /** @type {object} */ files) => engine.meshes(args, files),
  readDrawing: (/** @type {string | Uint8Array} */ text, /** @type {{ layer?: number }} */ how) =>
    engine.readDrawing(text, how),
  editLayers: (/** @type {string} */ text, /** @type {"add" | "remove"} */ action, /** @type {number} */ layer) =>
    engine.editLayers(text, action, layer),
  readSetting: (/** @type {string} */ text, /** @type {string} */ name, /** @type {any} */ how) =>
    engine.readSetting(text, name, how),
  pieceList: (/** @type {string} */ text, /** @type {any} */ how) => engine.pieceList(text, how),
  settingNote: (/** @type {string} */ text, /** @type {string} */ name) => engine.settingNote(text, name),
};

/** Every buffer of a result, handed over rather than copied. @param {unknown} value @param {Set<ArrayBuffer>} into */
function buffersOf(value, into = new Set()) {
  if (ArrayBuffer.isView(value)) into.add(/** @type {ArrayBuffer} */ (value.buffer));
  else if (value && typeof value === "object") for (const v of Object.values(value)) buffersOf(v, into);
  return into;
}

self.addEventListener("message", async (/** @type {MessageEvent} */ { data }) => {
  if (data.type === "start") {
    engine = await Engine.create(data.module);
    self.postMessage({ type: "ready" });
    return;
  }
  try {
    const result = calls[data.call](...data.args);
    self.postMessage({ id: data.id, result }, { transfer: [...buffersOf(result)] });
  } catch (error) {
    self.postMessage({ id: data.id, error: String(error?.stack ?? error) });
  }
});
