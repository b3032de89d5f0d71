/*
 * Finds the bounding rectangle of the non-zero cells, then walks its four sides and places a notch
 * at the middle of each run of filled cells. Different values side by side form one run, since
 * only zero counts as empty. Rows count downwards but model y grows upwards, so row numbers are
 * subtracted from the height.
 */
#include "pieces/finger_notches.h"

#include <algorithm>

namespace pieces {

namespace {

// Calls notch(first, last) for every run of piece cells among count cells, the i-th of them
// being filled(i).
template <typename Filled, typename Notch>
void ForEachRun(int32_t count, Filled filled, Notch notch) {
  for (int32_t i = 0; i < count;) {
    if (!filled(i)) {
      ++i;
      continue;
    }
    int32_t last = i;
    while (last + 1 < count && filled(last + 1)) ++last;
    notch(i, last);
    i = last + 1;
  }
}

}  // namespace

std::vector<FingerNotch> PlaceFingerNotches(const int8_t* cells, int32_t width, int32_t height) {
  std::vector<FingerNotch> notches;
  auto filled = [&](int32_t r, int32_t c) { return cells[r * width + c] != 0; };
  // These start values lose to the first filled cell; bottom stays -1 when there is none.
  int32_t top = height, bottom = -1, left = width, right = -1;
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      if (!filled(r, c)) continue;
      top = std::min(top, r);
      bottom = std::max(bottom, r);
      left = std::min(left, c);
      right = std::max(right, c);
    }
  }
  if (bottom < 0) return notches;
  // Model y of the top edge of drawing row r, and the middle of rows first to last.
  auto rowTop = [&](int32_t r) { return static_cast<double>(height - r); };
  // With height 3, rows 0 to 2 give 3 - 1.5 = 1.5, and row 2 alone gives 0.5.
  auto middleOfRows = [&](int32_t first, int32_t last) {
    return height - (first + last + 1) / 2.0;
  };
  ForEachRun(
      width, [&](int32_t c) { return filled(top, c); },
      [&](int32_t first, int32_t last) {
        notches.push_back({(first + last + 1) / 2.0, rowTop(top), 0, 1});
      });
  ForEachRun(
      height, [&](int32_t r) { return filled(r, right); },
      [&](int32_t first, int32_t last) {
        // Column c spans x from c to c + 1, so the right side needs the 1 and the left side does
        // not.
        notches.push_back({right + 1.0, middleOfRows(first, last), 1, 0});
      });
  ForEachRun(
      width, [&](int32_t c) { return filled(bottom, c); },
      [&](int32_t first, int32_t last) {
        notches.push_back({(first + last + 1) / 2.0, rowTop(bottom + 1), 0, -1});
      });
  ForEachRun(
      height, [&](int32_t r) { return filled(r, left); },
      [&](int32_t first, int32_t last) {
        notches.push_back({static_cast<double>(left), middleOfRows(first, last), -1, 0});
      });
  return notches;
}

}  // namespace pieces
