// Small pictures of drawings: each cell a square in its character's colour, empty cells white,
// and the pieces' letters on them where the squares are large enough to read.

/** @typedef {import("./design_text.js").Grid} Grid */
/** @typedef {{ css: (byte: number) => string }} Palette */

/**
 * @param {{ grid: Grid, definitions: Map<number, number> }} drawing
 * @param {Palette} colours
 * @param {{ letters?: boolean, fit?: number }} [how] letters: write each cell's character; fit: the
 *   longest side in pixels
 * @returns {HTMLCanvasElement}
 */
export function thumbnail({ grid, definitions }, colours, { letters = false, fit = 120 } = {}) {
  const size = Math.max(3, Math.min(16, Math.floor(fit / Math.max(grid.width, grid.height, 1))));
  const canvas = document.createElement("canvas");
  canvas.width = grid.width * size;
  canvas.height = grid.height * size;
  const g = canvas.getContext("2d");
  const isPiece = (/** @type {number} */ byte) => (definitions.get(byte) ?? 0) !== 0;
  for (let r = 0; r < grid.height; r++) {
    for (let c = 0; c < grid.width; c++) {
      const byte = grid.at(r, c);
      g.fillStyle = isPiece(byte) ? colours.css(byte) : "#fff";
      g.fillRect(c * size, r * size, size, size);
    }
  }
  if (letters && size >= 8) {
    g.fillStyle = "#000";
    g.font = `${Math.floor(size * 0.75)}px sans-serif`;
    g.textAlign = "center";
    g.textBaseline = "middle";
    for (let r = 0; r < grid.height; r++) {
      for (let c = 0; c < grid.width; c++) {
        const byte = grid.at(r, c);
        if (isPiece(byte)) g.fillText(String.fromCharCode(byte), (c + 0.5) * size, (r + 0.55) * size);
      }
    }
  }
  return canvas;
}
