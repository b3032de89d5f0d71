/*
 * Counts the ways the pieces still to be placed complete a board, and measures how much trying
 * that takes. The constructor builds the cover matrix and one search over the whole board, which
 * Count reuses by starting from the rows already placed. SearchNodes instead builds a smaller
 * puzzle from what is left and searches that, so it leaves the shared search alone.
 */
#include "polychallenge/completions.h"

#include <algorithm>

namespace polychallenge {

using polysolve::CoverMatrix;
using polysolve::ExactCoverSearch;
using polysolve::SymmetryBreak;

SymmetryBreak NoSymmetryBreak(const polysolve::Puzzle& puzzle) {
  SymmetryBreak none;
  std::vector<int32_t> cells(puzzle.region.size()), types(puzzle.types.size());
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int32_t>(i);
  for (size_t t = 0; t < types.size(); ++t) types[t] = static_cast<int32_t>(t);
  none.group = {cells};
  none.typeMap = {types};
  return none;
}

// search_ is built from matrix_ and none_, so both must stay declared before it in the class.
Completions::Completions(const polysolve::Puzzle& puzzle)
    : puzzle_(puzzle),
      matrix_(polysolve::BuildCoverMatrix(puzzle)),
      none_(NoSymmetryBreak(puzzle)),
      search_(puzzle, matrix_, none_) {}

int64_t Completions::Count(std::span<const int32_t> placed, int64_t limit, std::atomic<bool>& stop,
                           const std::atomic<bool>& cancelled, std::vector<int32_t>* first) const {
  stop.store(false);
  if (cancelled.load()) return -1;
  int64_t count = 0;
  search_.Run(placed, stop, [&](std::span<const int32_t> rows) {
    if (++count == 1 && first) first->assign(rows.begin(), rows.end());
    if (count >= limit) stop.store(true);
  });
  // A count that reached the limit stands even if cancelled was raised meanwhile; below the limit
  // a cancelled search may have missed completions, so -1 replaces the partial count.
  return count < limit && cancelled.load() ? -1 : count;
}

int64_t Completions::SearchNodes(std::span<const int32_t> placed) const {
  // The rest as a puzzle of its own: the board's empty cells and the pieces left.
  std::vector<bool> filled(puzzle_.region.size(), false);
  std::vector<int32_t> left;
  for (const polysolve::PieceType& type : puzzle_.types) {
    left.push_back(static_cast<int32_t>(type.pieces.size()));
  }
  for (int32_t row : placed) {
    --left[matrix_.type[row]];
    for (int32_t k = matrix_.begin[row]; k < matrix_.begin[row + 1]; ++k) {
      filled[matrix_.cells[k]] = true;
    }
  }
  std::vector<std::vector<pieces::DrawingCell>> pieceCells;
  for (size_t t = 0; t < left.size(); ++t) {
    for (int32_t copy = 0; copy < left[t]; ++copy) pieceCells.push_back(puzzle_.types[t].shape);
  }
  if (pieceCells.empty()) return 0;
  std::vector<pieces::DrawingCell> region;
  for (size_t i = 0; i < filled.size(); ++i) {
    if (!filled[i]) region.push_back(puzzle_.region[i]);
  }
  polysolve::Puzzle rest = polysolve::MakePuzzle(pieceCells, region, puzzle_.oneSided);
  CoverMatrix matrix = polysolve::BuildCoverMatrix(rest);
  SymmetryBreak none = NoSymmetryBreak(rest);
  ExactCoverSearch search(rest, matrix, none);
  // The branches at each depth, complete ones counted once, where they end.
  int64_t nodes = 0;
  size_t complete = 0;
  for (int32_t depth = 1; depth <= rest.pieceCount; ++depth) {
    std::vector<std::vector<int32_t>> parts = search.Split(depth);
    size_t done = static_cast<size_t>(std::count_if(parts.begin(), parts.end(), [&](auto& part) {
      return static_cast<int32_t>(part.size()) == rest.pieceCount;
    }));
    // Complete branches come back at greater depths, so those already counted are taken off: 5
    // branches with none complete, then 8 with 3 complete, then 7 give 5 + 8 + (7 - 3) = 17.
    nodes += static_cast<int64_t>(parts.size() - complete);
    complete = done;
    // With every branch complete, or none left at all, greater depths would add nothing.
    if (parts.size() == complete) break;
  }
  return nodes;
}

}  // namespace polychallenge
