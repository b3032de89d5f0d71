// One engine instance in a worker of the page: it is handed the compiled engine, then runs the
// calls it is sent one at a time, off the page's thread.

import { Engine } from "./engine.js";

/** @type {Engine | null} */
let engine = null;

/** The solids of polymesh's arguments, at fewer segments where they would pass budget triangles. */
function viewMeshes(
  /** @type {string[]} */ args,
  /** @type {object} */ files,
  /** @type {{ segments: number | null, budget: number }} */ { segments, budget },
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

const calls = {
  run: (/** @type {[string, string[], object]} */ [program, args, files]) => engine.run(program, args, files),
  meshes: (/** @type {[string[], object]} */ [args, files]) => engine.meshes(args, files),
  readDrawing: (/** @type {[string | Uint8Array]} */ [text]) => engine.readDrawing(text),
  pieceList: (/** @type {[string, any]} */ [text, how]) => engine.pieceList(text, how),
  settingNote: (/** @type {[string, string]} */ [text, name]) => engine.settingNote(text, name),
  viewMeshes: (/** @type {[string[], object, any]} */ [args, files, budget]) => viewMeshes(args, files, budget),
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
    const result = calls[data.call](data.args);
    self.postMessage({ id: data.id, result }, { transfer: [...buffersOf(result)] });
  } catch (error) {
    self.postMessage({ id: data.id, error: String(error?.stack ?? error) });
  }
});
