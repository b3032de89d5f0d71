// The engine's calls as the page uses them. engine.js is the site's own module, loaded beside
// the page at run time, not bundled into it.

import * as engine from "./engine.js";
import { Grid } from "./design_text.js";

export const run = (program, args, files) => engine.run(program, args, files);
export const meshes = (args, files) => engine.meshes(args, files);
// How many workers solve uses when asked for so many.
export const solveWorkers = (asked) => (engine.solve ? asked : 1);

// polysolve off the page's thread: the engine's solve, spread over workers with progress;
// where the engine has none, one run in a worker of its own, without progress.
export function solve(args, files, options) {
  if (engine.solve) return engine.solve(args, files, options);
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL("./count_worker.js", import.meta.url), { type: "module" });
    const stop = () => {
      worker.terminate();
      reject(new DOMException("cancelled", "AbortError"));
    };
    options.signal?.addEventListener("abort", stop);
    worker.onmessage = ({ data }) => {
      options.signal?.removeEventListener("abort", stop);
      worker.terminate();
      resolve(data);
    };
    worker.onerror = (e) => reject(new Error(e.message));
    worker.postMessage({ args, files });
  });
}
export const threeMf = (solids) => engine.threeMf(solids);

// The drawing block of text as the programs read it: { grid, definitions (byte to value),
// lineStart, lineEnd, end } or { message } where the reader refuses it, or null where the
// text has no block.
export async function readDrawing(text) {
  const r = await engine.readDrawing(text);
  if (r.status === 3) return null;
  if (r.status !== 0) return { message: new TextDecoder().decode(r.stdout).trim() };
  const definitions = new Map();
  for (let byte = 0; byte < 256; byte++) {
    if (r.defined[byte]) definitions.set(byte, r.values[byte]);
  }
  return {
    grid: new Grid(r.width, r.height, r.characters),
    definitions,
    lineStart: r.lineStart,
    lineEnd: r.lineEnd,
    end: r.end,
  };
}
