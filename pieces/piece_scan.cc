/*
 * Splits a drawing into pieces by repeating three steps on the shared doubled grid: scan for a
 * non-zero sub-cell, trace its outline, erase its piece.
 */
#include "pieces/piece_scan.h"

#include <algorithm>

#include "pieces/doubled_grid.h"
#include "pieces/erase_piece.h"

namespace pieces {

bool FindNextPiece(PieceScan& scan) {
  // x goes back to 1 only when a row is finished, so a resumed scan continues in mid-row.
  for (; scan.y <= 2 * scan.height; ++scan.y, scan.x = 1) {
    for (; scan.x <= 2 * scan.width; ++scan.x) {
      if (DoubledGrid[scan.x][scan.y] != 0) return true;
    }
  }
  return false;
}

std::vector<Piece> FindPieces(const int8_t* cells, int32_t width, int32_t height,
                              double squareSize) {
  BuildDoubledGrid(cells, width, height);
  BuildCoordinateTables(width, height, squareSize);
  std::vector<Piece> pieces;
  PieceScan scan{width, height};
  while (FindNextPiece(scan)) {
    Piece piece;
    piece.value = DoubledGrid[scan.x][scan.y];
    // Tracing reads the sub-cells that ErasePiece clears, so it has to come first.
    piece.outline = TraceOutline(scan.x, scan.y, piece.value);
    ErasePiece(scan.x, scan.y, &piece.cells);
    std::sort(piece.cells.begin(), piece.cells.end());
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace pieces
