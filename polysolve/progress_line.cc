/*
 * Keeps one line of standard error up to date during a search, going back to its start and erasing
 * it before each redraw. A terminal check made once, at construction, silences all output
 * elsewhere.
 */
#include "polysolve/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace polysolve {

ProgressLine::ProgressLine()
    : active_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}

void ProgressLine::Show(const SolveProgress& progress) {
  if (!active_) return;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  double share = progress.parts ? 100.0 * progress.partsDone / progress.parts : 100.0;
  std::fprintf(stderr, "\r\033[K%lld solutions so far, %.0f%% searched, %.1f s",
               static_cast<long long>(progress.solutions), share, seconds);
  std::fflush(stderr);
  shown_ = true;
}

void ProgressLine::Finish(int32_t threads) {
  if (!active_) return;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // The erase sequence goes out only if Show has drawn a line; otherwise there is nothing to
  // clear.
  std::fprintf(stderr, "%ssearched in %.2f s on %d thread%s\n", shown_ ? "\r\033[K" : "", seconds,
               threads, threads == 1 ? "" : "s");
}

}  // namespace polysolve
