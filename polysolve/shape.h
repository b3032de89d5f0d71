// Shapes of cells on the square grid, and the eight ways of turning and mirroring them.
#pragma once

#include <cstdint>
#include <vector>

#include "pieces/drawing_cell.h"

namespace polysolve {

// A set of cells, sorted, moved so that its smallest row and smallest column are 0.
using Shape = std::vector<pieces::DrawingCell>;

// The symmetries of the square grid: 0 to 3 turn by that many quarter turns, 4 to 7 mirror
// the columns first and then turn. Without mirrors (pieces that may not be turned over) only
// the first four are allowed.
inline constexpr int32_t TransformCount = 8;
inline int32_t AllowedTransforms(bool oneSided) { return oneSided ? 4 : TransformCount; }

pieces::DrawingCell Transform(pieces::DrawingCell cell, int32_t transform);

// The cells, sorted and moved to the corner.
Shape Normalized(std::vector<pieces::DrawingCell> cells);

// The shape under the transform, normalized.
Shape Transformed(const Shape& shape, int32_t transform);

// The distinct shapes the allowed transforms make of this one, in the order of the first
// transform that makes each.
std::vector<Shape> Orientations(const Shape& shape, bool oneSided);

// One orientation that stands for all of them: the smallest. Two shapes are the same piece
// exactly when their canonical forms are equal.
Shape CanonicalForm(const Shape& shape, bool oneSided);

// The allowed transforms that map the shape onto itself (after normalizing), 0 first.
std::vector<int32_t> SelfSymmetries(const Shape& shape, bool oneSided);

}  // namespace polysolve
