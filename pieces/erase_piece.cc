#include "pieces/erase_piece.h"

#include <vector>

#include "pieces/doubled_grid.h"

namespace pieces {

namespace {

struct SubCell {
  int32_t x, y;
};

}  // namespace

void ErasePiece(int32_t x, int32_t y, std::vector<DrawingCell>* cells) {
  const int8_t value = DoubledGrid[x][y];
  if (value == 0) return;
  // A sub-cell is cleared as it is pushed, so each one is pushed at most once.
  std::vector<SubCell> pending;
  DoubledGrid[x][y] = 0;
  pending.push_back({x, y});
  while (!pending.empty()) {
    SubCell at = pending.back();
    pending.pop_back();
    // A cell's upper-left sub-cell has an odd doubled column and row.
    if (cells && (at.x & 1) && (at.y & 1)) cells->push_back({(at.y - 1) / 2, (at.x - 1) / 2});
    // The empty frame of the grid stops the spread at its edge.
    for (int32_t d = 0; d < 4; ++d) {
      SubCell next = {at.x + DirectionStepX[d], at.y + DirectionStepY[d]};
      int8_t& cell = DoubledGrid[next.x][next.y];
      if (cell == value) {
        cell = 0;
        pending.push_back(next);
      }
    }
  }
}

}  // namespace pieces
