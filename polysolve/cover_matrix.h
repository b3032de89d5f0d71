// The exact-cover matrix of a puzzle: one row for every placement of every piece type, one
// item for every cell of the region and one for every piece.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "polysolve/puzzle.h"

namespace polysolve {

// Largest matrix, in placement cells (the ones of the rows): the search holds every placement
// in memory, and a larger matrix stands for a search that would not end anyway.
inline constexpr int64_t MaxMatrixCells = 16'000'000;

struct CoverMatrix {
  int32_t cellCount = 0;  // items 0 to cellCount - 1 are the region's cells, in search order
  // Row p places a piece of type[p] on cells[begin[p]] to cells[begin[p + 1] - 1], which are
  // sorted: the first is the row's smallest cell.
  std::vector<int32_t> type;
  std::vector<int32_t> begin = {0};
  std::vector<int32_t> cells;
  // Whether building stopped at MaxMatrixCells.
  bool tooLarge = false;

  int32_t Rows() const { return static_cast<int32_t>(type.size()); }
  int32_t First(int32_t row) const { return cells[begin[row]]; }
};

// Every placement of every type that lies inside the region: type by type, each orientation
// in the order of Orientations, each position in the order of its top left cell. Distinct
// orientations give distinct cell sets, so no placement is listed twice.
CoverMatrix BuildCoverMatrix(const Puzzle& puzzle);

// The matrix as text for other exact-cover solvers: a line "ITEMS ROWS", then one line per
// row with its items, cells as their numbers and piece i as cellCount + i. Only the given rows
// are written (the ones the search uses). Every type must stand for a single piece.
std::string ExportCoverMatrix(const Puzzle& puzzle, const CoverMatrix& matrix,
                              const std::vector<int32_t>& rows);

}  // namespace polysolve
