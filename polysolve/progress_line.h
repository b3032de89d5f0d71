// The progress line of a long search, on standard error when it is a terminal.
#pragma once

#include <chrono>

#include "polysolve/parallel_solve.h"

namespace polysolve {

class ProgressLine {
 public:
  // Shows nothing unless standard error is a terminal.
  ProgressLine();
  // Redraws the line: solutions so far, share of the search done, elapsed time.
  void Show(const SolveProgress& progress);
  // Clears the line and, on a terminal, says how long the search took.
  void Finish(int32_t threads);
  bool Active() const { return active_; }

 private:
  bool active_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace polysolve
