// traygen's whole run on an arbitrary input file, twice: the doubled grid lives from one run to
// the next in this process, and the second run must not see anything of the first.
#include "fuzz/program_run.h"
#include "traygen/traygen.h"

using traygen::RunTraygen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"traygen", WriteScratchFile("tray.txt", {data, size})};
  // Everything is read before anything is written: a message is all the output.
  CallEnd first = RunProgram(RunTraygen, args, FailureOutput::MessageOnly);
  CallEnd second = RunProgram(RunTraygen, args, FailureOutput::MessageOnly);
  FUZZ_CHECK(first.status == second.status && first.output == second.output);
  return 0;
}
