// Rectangles of a few pieces: every choice of pieces of the set whose cells make a rectangle
// of a given height, with the number of distinct ways they fill it, as polysolve counts them
// (the rectangle's symmetries taken out, pieces of one shape not told apart).
//
// Choices go by their number of pieces, then in the pieces' order in the file (the choices of
// k pieces as words over their indexes, in dictionary order). A choice of the same pieces as an
// earlier one (pieces of one shape drawn with one character are the same piece) is not listed
// again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "polysolve/puzzle_input.h"

namespace polychallenge {

struct SubsetSettings {
  int32_t height = 5;
  int64_t cap = 0;     // lines to list at most, 0 for all
  bool first = false;  // stop each count at its first solution
  int32_t threads = 1;
  const std::atomic<bool>* stop = nullptr;
  double timeLimit = 0;  // seconds from the call, 0 for none
  // Called about every quarter of a second on the calling thread: choices looked at so far.
  std::function<void(int64_t looked, int64_t listed)> progress;
};

struct SubsetLine {
  std::vector<int32_t> pieces;  // in the drawing's order
  int32_t width = 0;
  int64_t solutions = 0;
};

struct SubsetResult {
  std::vector<SubsetLine> lines;
  bool interrupted = false, timeLimit = false;
  int64_t looked = 0;
};

SubsetResult ListSubsets(const polysolve::PuzzleInput& input, const SubsetSettings& settings);

// "N subsets" (marked partial when cut short), then "H by W: C1 C2 ... Ck: M solutions" each.
std::string SubsetText(const polysolve::PuzzleInput& input, const SubsetResult& result,
                       int32_t height);

}  // namespace polychallenge
