// piecegen's whole run on an arbitrary input file, twice: the drawing's grid lives from one
// run to the next in this process, and the second run must not see anything of the first.
#include "fuzz/program_run.h"
#include "piecegen/piecegen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"piecegen", WriteScratchFile("pieces.txt", {data, size})};
  // A fault in the drawing is reported after the header lines.
  CallEnd first = RunProgram(RunPiecegen, args, FailureOutput::AfterModelText);
  CallEnd second = RunProgram(RunPiecegen, args, FailureOutput::AfterModelText);
  FUZZ_CHECK(first.status == second.status && first.output == second.output);
  return 0;
}
