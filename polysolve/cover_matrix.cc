/*
 * Lays every orientation of each piece type over the region's box and keeps the positions where
 * all its cells fall on the region. Each one kept becomes a row: its cells go onto one flat list,
 * and a new entry in begin closes the row. ExportCoverMatrix reads those ranges back, so it needs
 * the puzzle the matrix was built from.
 */
#include "polysolve/cover_matrix.h"

#include <algorithm>

namespace polysolve {

using pieces::DrawingCell;

CoverMatrix BuildCoverMatrix(const Puzzle& puzzle) {
  CoverMatrix matrix;
  matrix.cellCount = static_cast<int32_t>(puzzle.region.size());
  if (puzzle.region.empty()) return matrix;
  // The region's box; positions are those whose box lies within it.
  const auto [low, high] = BoxOf(puzzle.region);
  const int32_t rows = high.row - low.row + 1, columns = high.column - low.column + 1;
  const int32_t layers = high.layer - low.layer + 1;
  // Search index of every cell of the box, -1 outside the region.
  std::vector<int32_t> index(static_cast<size_t>(rows) * columns * layers, -1);
  // Counts by layer, then row, then column: in a box of 2 rows and 3 columns, row 1, column 2 of
  // layer 0 is (0 * 2 + 1) * 3 + 2 = 5.
  auto place = [&](int32_t row, int32_t column, int32_t layer) {
    return (static_cast<size_t>(layer) * rows + row) * columns + column;
  };
  for (int32_t i = 0; i < matrix.cellCount; ++i) {
    const DrawingCell& cell = puzzle.region[i];
    index[place(cell.row - low.row, cell.column - low.column, cell.layer - low.layer)] = i;
  }

  std::vector<int32_t> placed;
  for (int32_t t = 0; t < static_cast<int32_t>(puzzle.types.size()); ++t) {
    for (const Shape& orientation :
         Orientations(puzzle.types[t].shape, puzzle.oneSided, puzzle.grid)) {
      // The largest coordinate plus one in each direction, which is the extent only if the
      // orientation's cells start at 0.
      DrawingCell size = {0, 0, 0};
      for (const DrawingCell& cell : orientation) {
        size = {std::max(size.row, cell.row + 1), std::max(size.column, cell.column + 1),
                std::max(size.layer, cell.layer + 1)};
      }
      for (int32_t bottom = 0; bottom + size.layer <= layers; ++bottom) {
        for (int32_t top = 0; top + size.row <= rows; ++top) {
          for (int32_t left = 0; left + size.column <= columns; ++left) {
            placed.clear();
            for (const DrawingCell& cell : orientation) {
              int32_t i = index[place(top + cell.row, left + cell.column, bottom + cell.layer)];
              // Leaves placed short, which the size comparison below takes as a misfit.
              if (i < 0) break;
              placed.push_back(i);
            }
            if (placed.size() != orientation.size()) continue;
            // Tested before anything is appended, so a matrix that stops here still ends with a
            // complete row.
            if (static_cast<int64_t>(matrix.cells.size()) + static_cast<int64_t>(placed.size()) >
                MaxMatrixCells) {
              matrix.tooLarge = true;
              return matrix;
            }
            std::sort(placed.begin(), placed.end());
            matrix.type.push_back(t);
            matrix.cells.insert(matrix.cells.end(), placed.begin(), placed.end());
            matrix.begin.push_back(static_cast<int32_t>(matrix.cells.size()));
          }
        }
      }
    }
  }
  return matrix;
}

std::string ExportCoverMatrix(const Puzzle& puzzle, const CoverMatrix& matrix,
                              const std::vector<int32_t>& rows) {
  // Piece items follow the cells: with 3 cells and 2 types there are 5 items, and type 1 is item
  // 4.
  std::string text = std::to_string(matrix.cellCount + static_cast<int32_t>(puzzle.types.size())) +
                     " " + std::to_string(rows.size()) + "\n";
  for (int32_t row : rows) {
    for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k) {
      text += std::to_string(matrix.cells[k]) + " ";
    }
    text += std::to_string(matrix.cellCount + matrix.type[row]) + "\n";
  }
  return text;
}

}  // namespace polysolve
