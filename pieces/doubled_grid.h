// The drawing at twice its resolution: every cell becomes a 2 by 2 block of sub-cells, framed
// by one empty sub-cell on every side, with the model coordinates of the sub-cells' corners.
//
// Working on sub-cells lets the outline walk follow a piece's edge without ever turning
// back, and keeps every neighbour that the walk or the removal looks at inside the grid.
#pragma once

#include <cstdint>

#include "pieces/drawing_cell.h"
#include "textscan/limits.h"

namespace pieces {

// Side of the grid: the widest and tallest drawing, doubled, and its frame.
inline constexpr int32_t DoubledGridSide = 2 * MaxObjectSize + 2;

// DoubledGrid[x][y]: sub-cell value by doubled column x, then doubled row y; 0 is empty.
// Drawing cell (row r, column j) covers x = 2j+1, 2j+2 and y = 2r+1, 2r+2: an odd x is the
// left half of its cell, an odd y the upper half.
extern int8_t DoubledGrid[DoubledGridSide][DoubledGridSide];

// Steps in doubled columns and rows of the four directions: 0 right (model +x), 1 down the
// drawing (-y), 2 left (-x), 3 up (+y). d+1 is a clockwise quarter turn from d as the drawing
// is seen, d+3 a counter-clockwise one.
inline constexpr int32_t DirectionStepX[4] = {1, 0, -1, 0};
inline constexpr int32_t DirectionStepY[4] = {0, 1, 0, -1};

// Model x of the corner that belongs to doubled column k+1: ((k+1) div 2) * square size.
extern double SubColumnX[2 * MaxObjectSize];
// Model y of the corner that belongs to doubled row k+1: (height - (k+1) div 2) * square
// size, so y grows up the drawing and its first line is at the top.
extern double SubRowY[2 * MaxObjectSize];

// Copies a drawing of width by height cells (row by row) into the grid; everything else in
// the grid becomes 0.
void BuildDoubledGrid(const int8_t* cells, int32_t width, int32_t height);

// Fills the first 2 * width entries of SubColumnX and the first 2 * height of SubRowY.
void BuildCoordinateTables(int32_t width, int32_t height, double squareSize);

}  // namespace pieces
