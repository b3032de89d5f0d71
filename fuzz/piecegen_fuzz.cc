// piecegen's whole run on an arbitrary input file.
#include "fuzz/program_run.h"
#include "piecegen/piecegen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fault in the drawing is reported after the header lines.
  RunProgram(RunPiecegen, {"piecegen", WriteScratchFile("pieces.txt", {data, size})},
             FailureOutput::AfterModelText);
  return 0;
}
