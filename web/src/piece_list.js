// The piece list: each piece of the drawing with its colour, character, size and the name of
// its shape, and the pieces of one shape marked as such. Which pieces have one shape, and its
// name, is the engine's answer (pieceList), grouped as the solver groups them.

/**
 * @typedef {{ character: number, name: string, value: number, cells: number, shape: string,
 *   type: number, sameShape: number }} ListedPiece
 * @typedef {{ css: (byte: number) => string }} Palette
 */

/**
 * For each shape, how many pieces of each name have it: counted once for the whole list, so
 * that a drawing of thousands of pieces of one shape is listed in time linear in its pieces.
 * @param {ListedPiece[]} pieces @returns {Map<number, Map<string, number>>}
 */
export function namesByShape(pieces) {
  const shapes = new Map();
  for (const { type, name } of pieces) {
    const names = shapes.get(type) ?? new Map();
    names.set(name, (names.get(name) ?? 0) + 1);
    shapes.set(type, names);
  }
  return shapes;
}

/**
 * The line that tells one piece, as the list shows it.
 * @param {ListedPiece} piece @param {Map<number, Map<string, number>>} shapes namesByShape's
 */
export function pieceLine(piece, shapes) {
  const parts = [`${piece.name}: ${piece.cells} ${piece.cells === 1 ? "cell" : "cells"}`];
  if (piece.shape) parts.push(piece.shape);
  if (piece.sameShape > 1) {
    // The other pieces' names: its own too where another piece of its name has the shape.
    const others = [...(shapes.get(piece.type) ?? [])].filter(([name, n]) => name !== piece.name || n > 1);
    parts.push(`same shape as ${others.map(([name]) => name).join(", ")}`);
  }
  return parts.join(", ");
}

// The newest list asked for in each list element: a longer list is shown a share at a time,
// between which the page stays live, and a newer list stops the showing of an older one.
/** @type {WeakMap<HTMLElement, object>} */
const newest = new WeakMap();
const share = 200;

/**
 * Shows the pieces in list (a <ul>), or says why there are none.
 * @param {HTMLElement} list @param {ListedPiece[]} pieces @param {Palette} colours
 */
export function showPieces(list, pieces, colours) {
  const call = {};
  newest.set(list, call);
  list.replaceChildren();
  const shapes = namesByShape(pieces);
  const item = (/** @type {ListedPiece} */ piece) => {
    const item = document.createElement("li");
    const swatch = document.createElement("span");
    swatch.className = "swatch";
    swatch.style.background = colours.css(piece.character);
    swatch.setAttribute("aria-hidden", "true");
    item.append(swatch, pieceLine(piece, shapes));
    if (piece.sameShape > 1) item.classList.add("same-shape");
    return item;
  };
  const show = (/** @type {number} */ from) => {
    if (newest.get(list) !== call) return;
    list.append(...pieces.slice(from, from + share).map(item));
    if (from + share < pieces.length) setTimeout(() => show(from + share));
  };
  show(0);
}
