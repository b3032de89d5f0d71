/*
 * Formats a search's counters and elapsed time as one line.
 */
#include "polysolve/progress_text.h"

#include <cstdio>

namespace polysolve {

std::string ProgressText(const SolveProgress& progress, double seconds) {
  // Without the check, a search of no parts would divide zero by zero; 100.0 comes first to avoid
  // integer division.
  const double share = progress.parts ? 100.0 * progress.partsDone / progress.parts : 100.0;
  char text[128];
  std::snprintf(text, sizeof text, "%lld solution%s so far, %.0f%% searched, %.1f s",
                static_cast<long long>(progress.solutions), progress.solutions == 1 ? "" : "s",
                share, seconds);
  return text;
}

}  // namespace polysolve
