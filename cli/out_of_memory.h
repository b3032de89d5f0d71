// Running out of memory as one more fault of a run, with a message of its own, instead of an
// abort.
#pragma once

#include <functional>

namespace cli {

// Runs work (a program's run once its command line is read) and returns its status. When
// memory runs out, the run ends with "error: FILE: out of memory" (or "error: out of memory"
// for a null file) and status 1, as on a fault in the file it works on. The file writers have
// removed their new files by then, as the exception passed them, and left the old ones.
int RunWithinMemory(const char* file, const std::function<int()>& work);

}  // namespace cli
