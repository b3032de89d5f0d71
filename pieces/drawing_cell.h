// A cell of a drawing, by its row and column, and its layer in a drawing of cubes.
#pragma once

#include <compare>
#include <cstdint>

namespace pieces {

// Row 0 is the drawing's first line, column 0 the first cell of a row; layer 0 the bottom
// block of a drawing of cubes, and the only one of a flat drawing.
struct DrawingCell {
  int32_t row, column;
  int32_t layer = 0;
  auto operator<=>(const DrawingCell&) const = default;
};

}  // namespace pieces
