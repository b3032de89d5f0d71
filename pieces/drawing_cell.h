// A cell of a drawing, by its row and column.
#pragma once

#include <compare>
#include <cstdint>

namespace pieces {

// Row 0 is the drawing's first line, column 0 the first cell of a row.
struct DrawingCell {
  int32_t row, column;
  auto operator<=>(const DrawingCell&) const = default;
};

}  // namespace pieces
