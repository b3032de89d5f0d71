// The piece list: each piece of the drawing with its colour, character, size and the name of
// its shape, and the pieces of one shape marked as such. Which pieces have one shape, and its
// name, is the engine's answer (pieceList), grouped as the solver groups them.

/**
 * @typedef {{ character: number, name: string, value: number, cells: number, shape: string,
 *   type: number, sameShape: number }} ListedPiece
 * @typedef {{ css: (byte: number) => string }} Palette
 */

/**
 * The line that tells one piece, as the list shows it.
 * @param {ListedPiece} piece @param {ListedPiece[]} pieces
 */
export function pieceLine(piece, pieces) {
  const parts = [`${piece.name}: ${piece.cells} ${piece.cells === 1 ? "cell" : "cells"}`];
  if (piece.shape) parts.push(piece.shape);
  if (piece.sameShape > 1) {
    const others = pieces.filter((p) => p.type === piece.type && p !== piece).map((p) => p.name);
    parts.push(`same shape as ${[...new Set(others)].join(", ")}`);
  }
  return parts.join(", ");
}

/**
 * Shows the pieces in list (a <ul>), or says why there are none.
 * @param {HTMLElement} list @param {ListedPiece[]} pieces @param {Palette} colours
 */
export function showPieces(list, pieces, colours) {
  list.replaceChildren();
  for (const piece of pieces) {
    const item = document.createElement("li");
    const swatch = document.createElement("span");
    swatch.className = "swatch";
    swatch.style.background = colours.css(piece.character);
    swatch.setAttribute("aria-hidden", "true");
    item.append(swatch, pieceLine(piece, pieces));
    if (piece.sameShape > 1) item.classList.add("same-shape");
    list.append(item);
  }
}
