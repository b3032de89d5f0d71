/*
 * Turns and mirrors sets of grid cells and compares the results. Each image passes through
 * Normalized, which moves it to the corner and sorts it, so that plain vector equality tells
 * whether two images are the same shape. The distinct orientations, the canonical form and the
 * self-symmetries all rest on this.
 */
#include "polysolve/shape.h"

#include <algorithm>

namespace polysolve {

using pieces::DrawingCell;

DrawingCell Transform(DrawingCell cell, int32_t transform) {
  int32_t row = cell.row, column = transform >= 4 ? -cell.column : cell.column;
  // One turn takes (row, column) to (column, -row): under transform 5 the cell (0, 1) is mirrored
  // to (0, -1), then turned to (-1, 0).
  for (int32_t turn = 0; turn < transform % 4; ++turn) {
    int32_t turned = row;
    row = column;
    column = -turned;
  }
  return {row, column};
}

Shape Normalized(std::vector<DrawingCell> cells) {
  if (cells.empty()) return cells;
  int32_t minRow = cells[0].row, minColumn = cells[0].column;
  for (const DrawingCell& cell : cells) {
    minRow = std::min(minRow, cell.row);
    minColumn = std::min(minColumn, cell.column);
  }
  for (DrawingCell& cell : cells) cell = {cell.row - minRow, cell.column - minColumn};
  std::sort(cells.begin(), cells.end());
  return cells;
}

Shape Transformed(const Shape& shape, int32_t transform) {
  std::vector<DrawingCell> cells;
  cells.reserve(shape.size());
  for (const DrawingCell& cell : shape) cells.push_back(Transform(cell, transform));
  return Normalized(std::move(cells));
}

std::vector<Shape> Orientations(const Shape& shape, bool oneSided) {
  std::vector<Shape> orientations;
  for (int32_t t = 0; t < AllowedTransforms(oneSided); ++t) {
    Shape turned = Transformed(shape, t);
    if (std::find(orientations.begin(), orientations.end(), turned) == orientations.end()) {
      orientations.push_back(std::move(turned));
    }
  }
  return orientations;
}

Shape CanonicalForm(const Shape& shape, bool oneSided) {
  std::vector<Shape> orientations = Orientations(shape, oneSided);
  // Transform 0 leaves at least one entry in the list, even for an empty shape, so the dereference
  // is valid.
  return *std::min_element(orientations.begin(), orientations.end());
}

std::vector<int32_t> SelfSymmetries(const Shape& shape, bool oneSided) {
  Shape normalized = Normalized(shape);
  std::vector<int32_t> symmetries;
  for (int32_t t = 0; t < AllowedTransforms(oneSided); ++t) {
    if (Transformed(normalized, t) == normalized) symmetries.push_back(t);
  }
  return symmetries;
}

}  // namespace polysolve
