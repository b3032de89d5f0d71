// The cells of a straight line between two cells of a grid, both ends included, each next to
// the one before (a side or a corner), as a pen drawn fast from one to the other passes them.

/** @typedef {{ row: number, column: number }} Cell */

/** @param {Cell} from @param {Cell} to @returns {Cell[]} */
export function cellLine(from, to) {
  const dr = Math.abs(to.row - from.row);
  const dc = Math.abs(to.column - from.column);
  const sr = Math.sign(to.row - from.row);
  const sc = Math.sign(to.column - from.column);
  const cells = [];
  let { row, column } = from;
  let error = dc - dr;
  for (;;) {
    cells.push({ row, column });
    if (row === to.row && column === to.column) return cells;
    const twice = 2 * error;
    if (twice > -dr) {
      error -= dr;
      column += sc;
    }
    if (twice < dc) {
      error += dc;
      row += sr;
    }
  }
}
