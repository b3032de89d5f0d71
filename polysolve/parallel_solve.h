// The whole search on several threads, with results that do not depend on their number.
//
// The search is cut into a list of parts in search order (ExactCoverSearch::SplitInto, with a
// number of parts that does not depend on the threads), the threads take the parts in turn,
// and each part keeps its own count. Counts are added up, and the solutions to print are handed
// on in list order, as soon as every part before theirs is done: the same solutions in the
// same order as one thread finds them. A share of the list (--part K/N) is searched the same
// way; the shares' counts add up to the whole count.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "polysolve/distinct_solutions.h"
#include "polysolve/exact_cover_search.h"

namespace polysolve {

// Parts the search is cut into, at least: many more than threads, so that threads that
// finish early find work until near the end, but not so many that starting a part costs more
// than it balances (bench/README.md has the figures).
inline constexpr int32_t SearchParts = 1024;

struct SolveProgress {
  int64_t solutions;  // counted so far
  int32_t partsDone, parts;
};

// Why a search ended.
enum class SolveEnd {
  Finished,     // every part of the share was searched
  Interrupted,  // the stop flag was set (Ctrl-C, SIGTERM)
  TimeLimit,    // the time limit passed
  EnoughKept,   // the first `keep` solutions were handed on, and stopAtKeep was asked for
};

struct SolveSettings {
  // The threads that search; with 0 the calling thread searches alone, as it does where no
  // thread can be started.
  int32_t threads = 1;
  // Solutions to hand to emit, the first in search order; emit is called on one thread at a
  // time, in search order.
  int64_t keep = 0;
  std::function<void(std::span<const int32_t> rows)> emit;
  bool stopAtKeep = false;  // end the search once `keep` solutions are handed on
  // Solutions that parts later in the order may hold, in all, before their threads wait for
  // the parts before theirs: what bounds the memory of printing many solutions.
  int64_t held = 4096;
  // Ends the search early when set (Ctrl-C); it is looked at about every 20 ms.
  const std::atomic<bool>* stop = nullptr;
  double timeLimit = 0;  // seconds from the call, 0 for none
  // The share of the parts to search: part of partCount (1 of 1, all of them).
  int32_t part = 1, partCount = 1;
  // Called on the calling thread about every progressSeconds while the search runs.
  std::function<void(const SolveProgress&)> progress;
  double progressSeconds = 0.25;
  // The clock by which the progress reports are spaced: the steady clock when empty. A test
  // gives its own to see the spacing; the time limit always reads the steady clock.
  std::function<std::chrono::steady_clock::time_point()> progressClock;
};

struct SolveResult {
  int64_t solutions = 0;  // distinct solutions found (with EnoughKept: those handed on)
  int64_t tilings = 0;    // tilings in all, those that symmetries map onto each other apart
  int64_t kept = 0;       // solutions handed to emit
  // With EnoughKept: the parts of the share, from its first, that hold the solutions kept.
  int32_t keptThrough = 0;
  SolveEnd end = SolveEnd::Finished;
  int32_t allParts = 0;   // of the whole search
  int32_t firstPart = 0;  // of the share, 0-based, and its number of parts
  int32_t parts = 0, partsDone = 0;
  // The part of each solution handed on, 0-based in the share, in the order handed on.
  std::vector<int32_t> keptParts;
};

// The parts from first to first + count - 1 of a cut into `all` that make share `part` of
// `partCount` (1-based): as equal in number as can be, one after the other in search order.
void ShareOfParts(int32_t all, int32_t part, int32_t partCount, int32_t& first, int32_t& count);

SolveResult Solve(const ExactCoverSearch& search, const DistinctSolutions& distinct,
                  const SolveSettings& settings);

// The list of parts that Solve cuts the search into for a share of partCount.
std::vector<std::vector<int32_t>> CutSearch(const ExactCoverSearch& search, int32_t partCount);

// Solve on the parts first to first + count - 1 of the list all (from CutSearch), as one share
// of it whatever settings.part and partCount say: each part's solutions counted one by one,
// so that the counts of shares add up. memo holds the subtree counts of earlier shares of the
// same search, and takes this one's: a share that starts with it empty counts again what the
// shares before it counted.
SolveResult SolveParts(const ExactCoverSearch& search, const DistinctSolutions& distinct,
                       const SolveSettings& settings, std::span<const std::vector<int32_t>> all,
                       int32_t first, int32_t count, ExactCoverSearch::CountMemo& memo);

}  // namespace polysolve
