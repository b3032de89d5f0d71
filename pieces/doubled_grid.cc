/*
 * Fills the shared grid and corner tables that the code working on sub-cells reads. The two
 * builders are independent of each other, but need the same width and height, both at most
 * MaxObjectSize, as neither checks its bounds.
 */
#include "pieces/doubled_grid.h"

#include <cstring>

namespace pieces {

int8_t DoubledGrid[DoubledGridSide][DoubledGridSide];
double SubColumnX[2 * MaxObjectSize];
double SubRowY[2 * MaxObjectSize];

void BuildDoubledGrid(const int8_t* cells, int32_t width, int32_t height) {
  // The whole grid, not only the frame of this drawing, so nothing of an earlier run remains.
  std::memset(DoubledGrid, 0, sizeof DoubledGrid);
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t j = 0; j < width; ++j) {
      int8_t value = cells[r * width + j];
      DoubledGrid[2 * j + 1][2 * r + 1] = value;
      DoubledGrid[2 * j + 2][2 * r + 1] = value;
      DoubledGrid[2 * j + 1][2 * r + 2] = value;
      DoubledGrid[2 * j + 2][2 * r + 2] = value;
    }
  }
}

// Products rather than running sums keep a shared edge identical in both neighbours: for width 3
// and size 10, SubColumnX is 0, 10, 10, 20, 20, 30.
void BuildCoordinateTables(int32_t width, int32_t height, double squareSize) {
  for (int32_t j = 0; j < width; ++j) {
    SubColumnX[2 * j] = j * squareSize;
    SubColumnX[2 * j + 1] = (j + 1) * squareSize;
  }
  for (int32_t r = 0; r < height; ++r) {
    SubRowY[2 * r] = (height - r) * squareSize;
    SubRowY[2 * r + 1] = (height - r - 1) * squareSize;
  }
}

}  // namespace pieces
