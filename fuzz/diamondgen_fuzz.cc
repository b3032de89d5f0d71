// diamondgen's whole run on arbitrary input files. The input is split at its first "%%%"
// into the sizes file and the polyomino file (without one, the polyomino file is empty), and
// the program runs on them twice: with the faceted and with the smooth cell.
#include "diamondgen/diamondgen.h"
#include "fuzz/program_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = std::min(input.find("%%%"), size);
  std::span<const uint8_t> bytes(data, size);
  std::string sizes = WriteScratchFile("sizes.txt", bytes.first(split));
  std::string polyomino =
      WriteScratchFile("polyomino.txt", bytes.subspan(std::min(split + 3, size)));
  RunProgram(RunDiamondgen, {"diamondgen", sizes, polyomino}, FailureOutput::MessageOnly);
  RunProgram(RunDiamondgen, {"diamondgen", sizes, polyomino, "SmoothDiamond"},
             FailureOutput::MessageOnly);
  return 0;
}
