import { test } from "node:test";
import assert from "node:assert/strict";
import { packSolids, unpackSolids } from "../../src/packed_solids.js";

test("solids packed into two arrays unpack to the same names, vertices and triangles", () => {
  const solid = (name, vertices, triangles) => ({
    name,
    positions: Float32Array.from(vertices),
    triangles: Uint32Array.from(triangles),
  });
  const cases = [
    [],
    [solid("A", [0, 0, 0, 1, 0, 0, 0, 1, 0], [0, 1, 2])],
    [
      solid("A", [0, 0, 0, 1, 0, 0, 0, 1, 0], [0, 1, 2]),
      solid("empty", [], []),
      solid("12", [5, 6, 7, 8, 9, 10], [1, 0, 1, 0, 1, 1]),
    ],
  ];
  for (const solids of cases) {
    const packed = packSolids(solids);
    assert.equal(
      packed.positions.length,
      solids.reduce((n, s) => n + s.positions.length, 0),
    );
    assert.deepEqual(unpackSolids(packed), solids);
  }
});
