// The whole search on several threads, with results that do not depend on their number.
//
// The search is cut into a list of parts in search order (ExactCoverSearch::SplitInto, with a
// number of parts that does not depend on the threads), the threads take the parts in turn,
// and each part keeps its own count and its first solutions. Counts are added up and the
// solutions to print are taken part by part in list order: the same as one thread finds them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "polysolve/distinct_solutions.h"
#include "polysolve/exact_cover_search.h"

namespace polysolve {

// Parts the search is cut into, at least: many more than threads, so that threads that
// finish early find work until near the end, but not so many that starting a part costs more
// than it balances (the split goes a whole level deeper each time: for 6x10, 1,024 gives
// 2,376 parts, and 8 threads take 15 ms; 4,096 gives 10,793, and they take 21).
inline constexpr int32_t SearchParts = 1024;

struct SolveProgress {
  int64_t solutions;  // counted so far
  int32_t partsDone, parts;
};

struct SolveSettings {
  int32_t threads = 1;
  int64_t keep = 0;  // solutions to keep for printing, the first in search order
  // Ends the search early when set (Ctrl-C).
  const std::atomic<bool>* stop = nullptr;
  // Called on the calling thread about every progressSeconds while the search runs.
  std::function<void(const SolveProgress&)> progress;
  double progressSeconds = 0.25;
};

struct SolveResult {
  int64_t solutions = 0;  // distinct solutions
  int64_t tilings = 0;    // tilings in all, those that symmetries map onto each other apart
  std::vector<std::vector<int32_t>> kept;  // rows of the first solutions, in search order
  bool interrupted = false;
  int32_t parts = 0, partsDone = 0;
};

SolveResult Solve(const ExactCoverSearch& search, const DistinctSolutions& distinct,
                  const SolveSettings& settings);

}  // namespace polysolve
