// The whole run of polysolve, from its command line to its exit status.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <variant>

#include "polysolve/share_result.h"

namespace polysolve {

// The whole run of polysolve ARGUMENTS (argv[0] the program's name). Returns the exit status,
// or ends the run itself (Fail) with status 1 on a fault in an input file.
[[nodiscard]] int RunPolysolve(int argc, char** argv);

// The same run with its search cut into shares that are searched elsewhere (the engine's
// workers, one prepared run each): each share's result is data, and Finish merges them with
// MergeShares and ends the run exactly as RunPolysolve does.
class PreparedRun {
 public:
  struct State;
  explicit PreparedRun(std::unique_ptr<State> state);
  PreparedRun(PreparedRun&&) noexcept;
  ~PreparedRun();

  // The parts of the run's share of the search (all of it, or --part K/N's).
  int32_t Parts();
  // Searches its parts first to first + count - 1 (counted within the run's share) on this
  // thread, within what is left of --time-limit from PrepareRun on.
  ShareResult SearchParts(int32_t first, int32_t count);
  // Writes what RunPolysolve writes for the results of consecutive shares from the first (with
  // --first, those up to the one that completes the solutions; otherwise all), and returns
  // the exit status or ends the run.
  int Finish(std::span<const ShareResult> shares);

 private:
  friend int RunPolysolve(int argc, char** argv);
  std::unique_ptr<State> state_;
};

// What a prepared run is for: the whole run, or only searching shares for another prepared run
// of the same command line, which merges them (Finish). A helper leaves out the costliest of
// the proofs that the puzzle has no solution: where that one finds none, the other has ended.
enum class Preparing { WholeRun, SharesOnly };

// Reads the command line and the files and builds the search; or, where a run needs no search
// (--help, a usage error, a puzzle that cannot be solved), ends it as RunPolysolve does and
// gives its status.
std::variant<PreparedRun, int> PrepareRun(int argc, char** argv,
                                          Preparing preparing = Preparing::WholeRun);

}  // namespace polysolve
