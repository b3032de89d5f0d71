// The engine's calls as the page uses them. engine.js is the site's own module, loaded beside
// the page at run time, not bundled into it.

import * as engine from "./engine.js";
import { Grid } from "./design_text.js";

export const run = (program, args, files) => engine.run(program, args, files);
export const meshes = (args, files) => engine.meshes(args, files);
// polysolve off the page's thread, spread over the engine's workers, with its progress.
export const solve = (args, files, options) => engine.solve(args, files, options);

// The drawing block of text as the programs read it: { grid, definitions (byte to value),
// lineStart, lineEnd, end } or { message, problem } where the reader refuses it (problem as
// engine.js tells it), or null where the text has no block.
export async function readDrawing(text) {
  const r = await engine.readDrawing(text);
  if (r.status === 3) return null;
  if (r.problem) return { message: r.problem.message, problem: r.problem };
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
