// The pieces of the drawing, one at a time: find the first remaining piece cell in reading
// order, trace the piece's outline, remove the piece from the grid and write it.
#pragma once

#include <cstdint>

#include "piecegen/piecegen.h"
#include "piecegen/trace_outline.h"
#include "textscan/input_text.h"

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

// Writes one traced piece in the form its type asks for, with its statistics lines.
void WritePiece(const PieceOutline& outline, const PolyminoSettings& settings);

// Writes every piece of the drawing that is in the doubled grid, in the order of their first
// cell in reading order, and leaves the grid empty.
void WriteAllPieces(int32_t width, int32_t height, const PolyminoSettings& settings);

// Reads the drawing from the whole text, copies it into the doubled grid and writes all its
// pieces; ends the run with status 0, or with status 1 when there is no drawing block.
[[noreturn]] void RunPieceLoop(const InputText& text, const PolyminoSettings& settings);
