// The pieces of a drawing, one at a time: the first remaining piece cell in reading order,
// its outline, and its removal from the doubled grid.
#pragma once

#include <cstdint>
#include <vector>

#include "pieces/doubled_grid.h"
#include "pieces/trace_outline.h"

namespace pieces {

// Where the scan for the next piece stands, in the drawing area of the doubled grid
// (doubled columns 1 to 2 * width, rows 1 to 2 * height).
struct PieceScan {
  int32_t width, height;  // of the drawing, in cells
  int32_t x = 1, y = 1;   // the next sub-cell to look at
};

// Scans row by row from where the previous scan stopped, each row from left to right, for a
// sub-cell that is not 0; leaves scan.x and scan.y on it and returns true, or returns false
// when no piece is left. Pieces are removed whole and removal only clears sub-cells, so
// everything before that point is already empty: resuming finds what a scan from the top
// left would, and the whole run reads each sub-cell once.
bool FindNextPiece(PieceScan& scan);

// One piece of a drawing: cells of one value joined through their sides.
struct Piece {
  int8_t value;
  PieceOutline outline;            // the outer outline, in model units
  std::vector<DrawingCell> cells;  // in reading order
};

// Every piece of a drawing of width by height cells (row by row), in the order of their first
// cell in reading order, with outlines for cells of the given size. Uses the doubled grid and
// its coordinate tables, and leaves the grid empty.
std::vector<Piece> FindPieces(const int8_t* cells, int32_t width, int32_t height,
                              double squareSize);

}  // namespace pieces
