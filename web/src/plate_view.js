// The plate view: the solids as polymesh lays them out on the print bed, seen from above inside
// the bed's outline. Where each solid goes, and where its labels are engraved, is the engine's
// (its meshes without --assembled); this only draws the faces that look up, those below the
// solid's top (a label's pocket, a rounded edge) darker.

import { solidByte } from "./view3d.js";

/**
 * @typedef {{ name: string, positions: Float32Array, triangles: Uint32Array }} Solid
 * @typedef {{ css: (byte: number) => string }} Palette
 */

/**
 * Draws the solids on canvas, the bed of width by depth mm filling it.
 * @param {HTMLCanvasElement} canvas @param {Solid[]} solids
 * @param {{ width: number, depth: number }} bed @param {Palette} colours
 */
export function drawPlate(canvas, solids, bed, colours) {
  const room = 320;
  const scale = room / Math.max(bed.width, bed.depth);
  canvas.width = Math.round(bed.width * scale) + 2;
  canvas.height = Math.round(bed.depth * scale) + 2;
  const g = canvas.getContext("2d");
  g.fillStyle = "#f4f4f4";
  g.fillRect(0, 0, canvas.width, canvas.height);
  g.strokeStyle = "#333";
  g.lineWidth = 1;
  g.strokeRect(0.5, 0.5, canvas.width - 1, canvas.height - 1);
  // The bed's y runs away from the viewer: up on the screen.
  const x = (/** @type {number} */ v) => 1 + v * scale;
  const y = (/** @type {number} */ v) => canvas.height - 1 - v * scale;
  for (const solid of solids) {
    const p = solid.positions;
    const t = solid.triangles;
    let top = -Infinity;
    for (let i = 2; i < p.length; i += 3) top = Math.max(top, p[i]);
    const high = new Path2D();
    const low = new Path2D();
    for (let i = 0; i < t.length; i += 3) {
      const [a, b, c] = [3 * t[i], 3 * t[i + 1], 3 * t[i + 2]];
      // Counter-clockwise seen from above: the face looks up.
      const up = (p[b] - p[a]) * (p[c + 1] - p[a + 1]) - (p[b + 1] - p[a + 1]) * (p[c] - p[a]);
      if (up <= 0) continue;
      // Single precision: a face at the top lies within a micrometre of it.
      const path = Math.min(p[a + 2], p[b + 2], p[c + 2]) < top - 1e-3 ? low : high;
      path.moveTo(x(p[a]), y(p[a + 1]));
      path.lineTo(x(p[b]), y(p[b + 1]));
      path.lineTo(x(p[c]), y(p[c + 1]));
      path.closePath();
    }
    // A tray, a fit print's part: no piece's colour.
    const byte = solidByte(solid.name);
    g.fillStyle = byte ? colours.css(byte) : "#9aa";
    g.fill(high);
    g.fill(low);
    g.fillStyle = "rgba(0, 0, 0, 0.4)";
    g.fill(low);
  }
}
