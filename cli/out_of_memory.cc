#include "cli/out_of_memory.h"

#include <new>

#include "textscan/run_end.h"

namespace cli {

int RunWithinMemory(const char* file, const std::function<int()>& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    // What the run held is freed by now, so the message has room.
    FailureSubject subject(file);
    Fail("error: out of memory\n");
  }
}

}  // namespace cli
