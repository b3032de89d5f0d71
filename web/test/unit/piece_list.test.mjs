import { test } from "node:test";
import assert from "node:assert/strict";
import { namesByShape, pieceLine } from "../../src/piece_list.js";

const piece = (name, type, cells, sameShape, shape = "") => ({
  character: name.charCodeAt(0),
  name,
  value: 1,
  cells,
  shape,
  type,
  sameShape,
});

test("each piece's line names the other pieces of its shape, its own name only where another piece has it", () => {
  const pieces = [
    piece("A", 1, 4, 3, "L tetromino"),
    piece("B", 1, 4, 3, "L tetromino"),
    piece("A", 1, 4, 3, "L tetromino"),
    piece("C", 2, 1, 1),
    piece("D", 3, 5, 2),
    piece("E", 3, 5, 2),
  ];
  const shapes = namesByShape(pieces);
  assert.deepEqual(
    pieces.map((p) => pieceLine(p, shapes)),
    [
      "A: 4 cells, L tetromino, same shape as A, B",
      "B: 4 cells, L tetromino, same shape as A",
      "A: 4 cells, L tetromino, same shape as A, B",
      "C: 1 cell",
      "D: 5 cells, same shape as E",
      "E: 5 cells, same shape as D",
    ],
  );
});
