// Removal of a traced piece from the doubled grid, so that the next scan finds the next one.
#pragma once

#include <cstdint>
#include <vector>

#include "pieces/doubled_grid.h"

namespace pieces {

// Sets to 0 the sub-cell (x, y) and every sub-cell joined to it by steps left, up, right or
// down through sub-cells of the same value. Cells of other values stay, even where they
// touch the piece: they are pieces of their own, written later.
//
// The pending sub-cells are kept on an explicit stack, so a piece as large as the whole
// drawing is removed without deep recursion.
//
// When cells is given, every drawing cell removed is appended to it, in no particular order.
void ErasePiece(int32_t x, int32_t y, std::vector<DrawingCell>* cells = nullptr);

}  // namespace pieces
