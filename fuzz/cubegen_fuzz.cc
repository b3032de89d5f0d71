// cubegen's whole run on an arbitrary input file, twice: the second run must not see anything
// of the first. Every solid is made before the model is written, so a message is all the
// output of a run that fails.
#include "cubegen/cubegen.h"
#include "fuzz/program_run.h"

using cubegen::RunCubegen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"cubegen", WriteScratchFile("cubes.txt", {data, size})};
  CallEnd first = RunProgram(RunCubegen, args, FailureOutput::MessageOnly);
  CallEnd second = RunProgram(RunCubegen, args, FailureOutput::MessageOnly);
  FUZZ_CHECK(first.status == second.status && first.output == second.output);
  return 0;
}
