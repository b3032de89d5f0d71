// The ways the pieces not yet placed fill the rest of a board: polysolve's search over the
// whole board, with no symmetry taken out (the placed pieces fix the board), started from the
// placed pieces' rows and stopped once it has found as many as asked for.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "polysolve/cover_matrix.h"
#include "polysolve/exact_cover_search.h"
#include "polysolve/puzzle.h"
#include "polysolve/symmetry_break.h"

namespace polychallenge {

class Completions {
 public:
  // The puzzle must outlive this.
  explicit Completions(const polysolve::Puzzle& puzzle);

  const polysolve::Puzzle& Puzzle() const { return puzzle_; }
  const polysolve::CoverMatrix& Matrix() const { return matrix_; }

  // The completions of the placed rows, counted up to limit (and then the search stops); the
  // first one's rows, placed ones first, go into first when it is given. Returns -1 when stop
  // was raised by someone else: stop is the caller's own flag, which this lowers first and
  // raises itself at the limit.
  int64_t Count(std::span<const int32_t> placed, int64_t limit, std::atomic<bool>& stop,
                const std::atomic<bool>& cancelled, std::vector<int32_t>* first = nullptr) const;

  // The nodes of a plain search of the rest: every placement of a piece left that it tries on
  // the first empty cell, from the board with the placed rows on it, down to the last piece.
  // A fixed measure of how much trying the rest takes, which does not depend on the search's
  // own shortcuts.
  int64_t SearchNodes(std::span<const int32_t> placed) const;

 private:
  const polysolve::Puzzle& puzzle_;
  polysolve::CoverMatrix matrix_;
  polysolve::SymmetryBreak none_;
  polysolve::ExactCoverSearch search_;
};

// A symmetry break that breaks nothing: the identity alone, no type placed first.
polysolve::SymmetryBreak NoSymmetryBreak(const polysolve::Puzzle& puzzle);

}  // namespace polychallenge
