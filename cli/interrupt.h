// Ctrl-C during a long run: the handler only raises a flag, which the work polls, so that the
// run can stop and still report what it has found so far.
#pragma once

#include <atomic>

namespace cli {

// Lowers the flag and installs the handler of SIGINT and SIGTERM: from then on Ctrl-C (or a
// batch system's SIGTERM) raises the flag instead of ending the process.
void CatchInterrupt();

// Raised by SIGINT or SIGTERM once CatchInterrupt has run.
const std::atomic<bool>& InterruptFlag();

}  // namespace cli
