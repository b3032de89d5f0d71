// The page's edits of a polycube drawing's layers against the engine's own reader (the built
// site's engine.js): a solution's layers taken into the design, every layer resized, and the
// solutions of cubes told apart in polysolve's output.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { siteFolder, skipUnlessBuilt } from "../browser.mjs";
import { resizedLayers, withLayersOf } from "../../src/layers.js";
import { Grid } from "../../src/design_text.js";

skipUnlessBuilt();
const { Engine, printedSolutions } = await import(pathToFileURL(path.join(siteFolder(), "engine.js")).href);
const engine = await Engine.create();

// The engine's reading of a text's layer, as the page's readDrawing gives it.
const read = async (text, layer) => {
  const r = engine.readDrawing(text, { layer });
  if (r.status !== 0) return { message: "", layers: r.layers, layer: r.layer };
  const definitions = new Map();
  for (let byte = 0; byte < 256; byte++) if (r.defined[byte]) definitions.set(byte, r.values[byte]);
  return { ...r, grid: new Grid(r.width, r.height, r.characters), definitions };
};
const layersOf = (text) => {
  const { layers } = engine.readDrawing(text);
  return Array.from({ length: layers }, (_, k) => {
    const r = engine.readDrawing(text, { layer: k + 1 });
    return r.status === 0 ? new TextDecoder().decode(r.characters) : r.problem?.message;
  });
};

// Two layers of 2 by 2: comments and settings around the blocks stay where they stand.
const design =
  "PolyminoType=1\nPolycubeLayers=2\nbottom:\nstart2d A=1 B=2 .=0\nAA\n..\nend2d\ntop:\n" +
  "start2d A=1 B=2 .=0\nB.\nBB\nend2d\nPolyminoSquareSize=10\n";

test("a solution's layers become the design's, its other text kept", async () => {
  const solution = "PolycubeLayers=2\nstart2d A=1 B=2\nAA\nBA\nend2d\nstart2d A=1 B=2\nBB\nBA\nend2d\n";
  const printed = "1 solution\n2 tilings\n" + solution;
  assert.deepEqual(printedSolutions(printed), [solution]);
  const taken = await withLayersOf(design, solution, read);
  assert.equal(
    taken,
    "PolyminoType=1\nPolycubeLayers=2\nbottom:\nstart2d A=1 B=2\nAA\nBA\nend2d\ntop:\n" +
      "start2d A=1 B=2\nBB\nBA\nend2d\nPolyminoSquareSize=10\n",
  );
  // A solution of another number of layers is not taken.
  const three = "PolycubeLayers=3\n" + "start2d A=1\nAA\nAA\nend2d\n".repeat(3);
  assert.equal(await withLayersOf(design, three, read), null);
});

test("every layer is cut or grown to one size, and reads as one drawing again", async () => {
  for (const [rows, columns, expected] of [
    [3, 2, ["AA....", "B.BB.."]],
    [1, 3, ["AA.", "B.."]],
  ]) {
    const resized = await resizedLayers(design, 2, rows, columns, (k) => read(design, k));
    assert.deepEqual(layersOf(resized), expected);
    assert.match(resized, /^PolyminoType=1\nPolycubeLayers=2\nbottom:\n/);
  }
});

test("flat solutions are each a block", () => {
  const block = "start2d A=1\nAA\nend2d\n";
  assert.deepEqual(printedSolutions("2 solutions\n2 tilings\n" + block + block), [block, block]);
});
