/*
 * Shares one flag between the signal handler and the polling work; it stays raised until
 * CatchInterrupt runs again.
 */
#include "cli/interrupt.h"

#include <csignal>

namespace cli {

namespace {

std::atomic<bool> Interrupted{false};
// A handler may interrupt any code, so its store must not wait on a lock.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { Interrupted.store(true); }

}  // namespace

void CatchInterrupt() {
  Interrupted.store(false);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

const std::atomic<bool>& InterruptFlag() { return Interrupted; }

}  // namespace cli
