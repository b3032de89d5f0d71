// Shapes of cells on the square grid or of cubes on the cubic one, and the ways of turning and
// mirroring them.
#pragma once

#include <cstdint>
#include <vector>

#include "pieces/drawing_cell.h"

namespace polysolve {

// A set of cells, sorted, moved so that its smallest row, column and layer are 0.
using Shape = std::vector<pieces::DrawingCell>;

// The grid a puzzle lies on: flat pieces on the square grid (the layer is always 0), or pieces
// of cubes in space.
enum class Grid { Square, Cubic };

// The symmetries of the grid, the turns first and the mirrors after them. The square grid
// has 8: 0 to 3 turn by that many quarter turns, 4 to 7 mirror the columns first and then
// turn. The cubic one has 48: 0 to 23 are the rotations of space (0 the identity), 24 + r
// mirrors the columns first and then applies rotation r. Without mirrors (pieces that may not
// be turned over, and every piece of cubes) only the turns are allowed.
inline constexpr int32_t TransformCount(Grid grid) { return grid == Grid::Square ? 8 : 48; }
inline constexpr int32_t TurnCount(Grid grid) { return TransformCount(grid) / 2; }
inline int32_t AllowedTransforms(bool oneSided, Grid grid = Grid::Square) {
  return oneSided ? TurnCount(grid) : TransformCount(grid);
}
// The first mirror: it mirrors the columns and turns nothing.
inline constexpr int32_t MirrorTransform(Grid grid) { return TurnCount(grid); }
inline constexpr bool IsMirror(int32_t transform, Grid grid) {
  return transform >= TurnCount(grid);
}

pieces::DrawingCell Transform(pieces::DrawingCell cell, int32_t transform,
                              Grid grid = Grid::Square);

// The cells, sorted and moved to the corner.
Shape Normalized(std::vector<pieces::DrawingCell> cells);

// The shape under the transform, normalized.
Shape Transformed(const Shape& shape, int32_t transform, Grid grid = Grid::Square);

// The distinct shapes the allowed transforms make of this one, in the order of the first
// transform that makes each.
std::vector<Shape> Orientations(const Shape& shape, bool oneSided, Grid grid = Grid::Square);

// One orientation that stands for all of them: the smallest. Two shapes are the same piece
// exactly when their canonical forms are equal.
Shape CanonicalForm(const Shape& shape, bool oneSided, Grid grid = Grid::Square);

// The allowed transforms that map the shape onto itself (after normalizing), 0 first.
std::vector<int32_t> SelfSymmetries(const Shape& shape, bool oneSided, Grid grid = Grid::Square);

}  // namespace polysolve
