// The piece itself: one Diamond() per occupied square and a bridge between side neighbours.
#pragma once

#include <cstdint>
#include <span>

// Writes, for a drawing of height rows of width cells (row 0 first), a placement for every
// square whose value is exactly 1, then a bridge for every two such squares side by side in a
// row, then one for every two such squares one above the other. Row i of the drawing stands at
// grid row height-1-i, so the model seen from above shows the piece as drawn.
void WriteDiamondLayout(std::span<const int8_t> cells, int32_t width, int32_t height);
