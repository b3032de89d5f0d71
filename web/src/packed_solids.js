// Solids packed into two arrays for a worker's message: a design of thousands of pieces would
// otherwise hand over two buffers a piece, and each costs the page's thread time to pass on.

/** @typedef {{ name: string, positions: Float32Array, triangles: Uint32Array }} Solid */
/**
 * @typedef {{ names: string[], vertexEnds: number[], triangleEnds: number[], positions: Float32Array,
 *   triangles: Uint32Array }} PackedSolids
 */

/** @param {Solid[]} solids @returns {PackedSolids} */
export function packSolids(solids) {
  const positions = new Float32Array(solids.reduce((n, s) => n + s.positions.length, 0));
  const triangles = new Uint32Array(solids.reduce((n, s) => n + s.triangles.length, 0));
  const vertexEnds = [];
  const triangleEnds = [];
  let p = 0;
  let t = 0;
  for (const solid of solids) {
    positions.set(solid.positions, p);
    triangles.set(solid.triangles, t);
    vertexEnds.push((p += solid.positions.length));
    triangleEnds.push((t += solid.triangles.length));
  }
  return { names: solids.map((s) => s.name), vertexEnds, triangleEnds, positions, triangles };
}

/** The solids again, as views into the packed arrays. @param {PackedSolids} packed @returns {Solid[]} */
export function unpackSolids({ names, vertexEnds, triangleEnds, positions, triangles }) {
  return names.map((name, i) => ({
    name,
    positions: positions.subarray(vertexEnds[i - 1] ?? 0, vertexEnds[i]),
    triangles: triangles.subarray(triangleEnds[i - 1] ?? 0, triangleEnds[i]),
  }));
}
