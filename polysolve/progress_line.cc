#include "polysolve/progress_line.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> Interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { Interrupted.store(true); }

}  // namespace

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
  std::fprintf(stderr, "%ssearched in %.2f s on %d thread%s\n", shown_ ? "\r\033[K" : "", seconds,
               threads, threads == 1 ? "" : "s");
}

const std::atomic<bool>& InterruptFlag() { return Interrupted; }

void CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}
