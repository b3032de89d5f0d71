/*
 * Turns and mirrors sets of cells on the square or cubic grid and compares the results. Transform
 * moves one cell about the origin, so coordinates may become negative; Transformed applies it to a
 * whole shape and has Normalized shift and sort the result. That normal form lets shapes be
 * compared with plain ==, on which Orientations, CanonicalForm and SelfSymmetries rely. The table
 * of space rotations is built once and then only read.
 */
#include "polysolve/shape.h"

#include <algorithm>
#include <array>

namespace polysolve {

using pieces::DrawingCell;

namespace {

// A rotation of space as the axis each coordinate takes and its sign: coordinate a of the
// image is sign[a] times coordinate axis[a] of the cell, with x the column, y the row and z
// the layer.
struct Rotation {
  std::array<int32_t, 3> axis, sign;
};

// The 24 rotations: the signed permutations of the axes whose determinant is +1, the
// identity first.
std::array<Rotation, 24> MakeRotations() {
  std::array<Rotation, 24> rotations{};
  // Of the 8 sign choices for each of the 6 axis orders exactly half give determinant +1, so count
  // ends at 6 * 4 = 24 and fills the array.
  int32_t count = 0;
  std::array<int32_t, 3> axis = {0, 1, 2};
  do {
    // The permutation's sign: the number of pairs out of order.
    int32_t inversions = (axis[0] > axis[1]) + (axis[0] > axis[2]) + (axis[1] > axis[2]);
    for (int32_t signs = 0; signs < 8; ++signs) {
      std::array<int32_t, 3> sign = {signs & 1 ? -1 : 1, signs & 2 ? -1 : 1, signs & 4 ? -1 : 1};
      // An odd permutation needs an odd number of minus signs. Swapping x and y (axis 1, 0, 2) has
      // one inversion, so it is kept with signs = 1, 2, 4 and 7.
      int32_t determinant = (inversions % 2 ? -1 : 1) * sign[0] * sign[1] * sign[2];
      if (determinant == 1) rotations[count++] = {axis, sign};
    }
  } while (std::next_permutation(axis.begin(), axis.end()));
  return rotations;
}

DrawingCell TransformInSpace(DrawingCell cell, int32_t transform) {
  static const std::array<Rotation, 24> rotations = MakeRotations();
  const int32_t x = transform >= 24 ? -cell.column : cell.column;
  // Coordinates go in as x, y, z but DrawingCell takes the row first, hence image[1] before
  // image[0] in the return.
  const std::array<int32_t, 3> point = {x, cell.row, cell.layer};
  const Rotation& rotation = rotations[transform % 24];
  std::array<int32_t, 3> image{};
  for (int32_t a = 0; a < 3; ++a) image[a] = rotation.sign[a] * point[rotation.axis[a]];
  return {image[1], image[0], image[2]};
}

}  // namespace

DrawingCell Transform(DrawingCell cell, int32_t transform, Grid grid) {
  if (grid == Grid::Cubic) return TransformInSpace(cell, transform);
  int32_t row = cell.row, column = transform >= 4 ? -cell.column : cell.column;
  // One turn takes (row, column) to (column, -row): the cell (0, 1) goes to (1, 0), and a second
  // turn takes that to (0, -1).
  for (int32_t turn = 0; turn < transform % 4; ++turn) {
    int32_t turned = row;
    row = column;
    column = -turned;
  }
  return {row, column};
}

Shape Normalized(std::vector<DrawingCell> cells) {
  // Without this return the minimums below would read cells[0] of an empty list.
  if (cells.empty()) return cells;
  int32_t minRow = cells[0].row, minColumn = cells[0].column, minLayer = cells[0].layer;
  for (const DrawingCell& cell : cells) {
    minRow = std::min(minRow, cell.row);
    minColumn = std::min(minColumn, cell.column);
    minLayer = std::min(minLayer, cell.layer);
  }
  for (DrawingCell& cell : cells) {
    cell = {cell.row - minRow, cell.column - minColumn, cell.layer - minLayer};
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

Shape Transformed(const Shape& shape, int32_t transform, Grid grid) {
  std::vector<DrawingCell> cells;
  cells.reserve(shape.size());
  for (const DrawingCell& cell : shape) cells.push_back(Transform(cell, transform, grid));
  return Normalized(std::move(cells));
}

std::vector<Shape> Orientations(const Shape& shape, bool oneSided, Grid grid) {
  std::vector<Shape> orientations;
  for (int32_t t = 0; t < AllowedTransforms(oneSided, grid); ++t) {
    Shape turned = Transformed(shape, t, grid);
    // Both sides are normalized, so equality means the same set of cells. The first pass,
    // transform 0, adds the normalized shape itself.
    if (std::find(orientations.begin(), orientations.end(), turned) == orientations.end()) {
      orientations.push_back(std::move(turned));
    }
  }
  return orientations;
}

Shape CanonicalForm(const Shape& shape, bool oneSided, Grid grid) {
  std::vector<Shape> orientations = Orientations(shape, oneSided, grid);
  // Orientations holds at least the result of transform 0, even for an empty shape, so there is an
  // element to dereference.
  return *std::min_element(orientations.begin(), orientations.end());
}

std::vector<int32_t> SelfSymmetries(const Shape& shape, bool oneSided, Grid grid) {
  // A shape passed in away from the corner would otherwise not equal its own image under transform
  // 0.
  Shape normalized = Normalized(shape);
  std::vector<int32_t> symmetries;
  for (int32_t t = 0; t < AllowedTransforms(oneSided, grid); ++t) {
    if (Transformed(normalized, t, grid) == normalized) symmetries.push_back(t);
  }
  return symmetries;
}

}  // namespace polysolve
