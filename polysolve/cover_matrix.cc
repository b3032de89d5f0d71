/*
 * Builds the exact-cover rows of a puzzle by trying each orientation of each piece type at each
 * position in the region's bounding box, and writes chosen rows as text. Drawing cells are first
 * mapped to their index in puzzle.region, and the rows hold those indices. The three vectors of
 * the matrix grow together, one whole row at a time, so a matrix cut short at the size limit is
 * still consistent.
 */
#include "polysolve/cover_matrix.h"

#include <algorithm>

#include "textscan/limits.h"

namespace polysolve {

using pieces::DrawingCell;

CoverMatrix BuildCoverMatrix(const Puzzle& puzzle) {
  CoverMatrix matrix;
  matrix.cellCount = static_cast<int32_t>(puzzle.region.size());
  // Search index of every cell of the drawing, -1 outside the region.
  std::vector<int32_t> index(MaxObjectCells, -1);
  for (int32_t i = 0; i < matrix.cellCount; ++i) {
    const DrawingCell& cell = puzzle.region[i];
    index[cell.row * MaxObjectSize + cell.column] = i;
  }
  auto at = [&](int32_t row, int32_t column) {
    // Without the column test, a column past the right edge would be looked up as a cell of the
    // next row.
    if (row < 0 || row >= MaxObjectSize || column < 0 || column >= MaxObjectSize) return -1;
    return index[row * MaxObjectSize + column];
  };

  // Positions whose box lies within the region's.
  int32_t minRow = MaxObjectSize, maxRow = -1, minColumn = MaxObjectSize, maxColumn = -1;
  // An empty region leaves maxRow at -1, and the position loops below then do not run.
  for (const DrawingCell& cell : puzzle.region) {
    minRow = std::min(minRow, cell.row);
    maxRow = std::max(maxRow, cell.row);
    minColumn = std::min(minColumn, cell.column);
    maxColumn = std::max(maxColumn, cell.column);
  }
  std::vector<int32_t> placed;
  for (int32_t t = 0; t < static_cast<int32_t>(puzzle.types.size()); ++t) {
    for (const Shape& orientation : Orientations(puzzle.types[t].shape, puzzle.oneSided)) {
      int32_t height = 0, width = 0;
      for (const DrawingCell& cell : orientation) {
        height = std::max(height, cell.row + 1);
        width = std::max(width, cell.column + 1);
      }
      // A 2x2 square in a 3x3 region gets top 0 and 1 and left 0 and 1, four positions; if the
      // middle cell is missing, all four fail in the lookup.
      for (int32_t top = minRow; top + height <= maxRow + 1; ++top) {
        for (int32_t left = minColumn; left + width <= maxColumn + 1; ++left) {
          placed.clear();
          for (const DrawingCell& cell : orientation) {
            int32_t i = at(top + cell.row, left + cell.column);
            // Stopping early leaves placed shorter than the orientation, which is how the size
            // test below knows that the piece does not fit.
            if (i < 0) break;
            placed.push_back(i);
          }
          if (placed.size() != orientation.size()) continue;
          // Tested before anything is appended, so cells stays within MaxMatrixCells and its size
          // fits the int32_t stored in begin.
          if (static_cast<int64_t>(matrix.cells.size()) + static_cast<int64_t>(placed.size()) >
              MaxMatrixCells) {
            matrix.tooLarge = true;
            return matrix;
          }
          // Indices follow the order of puzzle.region, not the piece's own cells; First relies on
          // the smallest being in front.
          std::sort(placed.begin(), placed.end());
          matrix.type.push_back(t);
          matrix.cells.insert(matrix.cells.end(), placed.begin(), placed.end());
          // The end of this row is the start of the next, so begin has one entry more than type.
          matrix.begin.push_back(static_cast<int32_t>(matrix.cells.size()));
        }
      }
    }
  }
  return matrix;
}

std::string ExportCoverMatrix(const Puzzle& puzzle, const CoverMatrix& matrix,
                              const std::vector<int32_t>& rows) {
  std::string text = std::to_string(matrix.cellCount + static_cast<int32_t>(puzzle.types.size())) +
                     " " + std::to_string(rows.size()) + "\n";
  for (int32_t row : rows) {
    for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k) {
      text += std::to_string(matrix.cells[k]) + " ";
    }
    // The piece's item comes after those of the cells: with 3 cells, type 1 is item 4.
    text += std::to_string(matrix.cellCount + matrix.type[row]) + "\n";
  }
  return text;
}

}  // namespace polysolve
