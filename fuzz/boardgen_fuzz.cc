// boardgen's whole run on an arbitrary sizes file.
#include "boardgen/boardgen.h"
#include "fuzz/program_run.h"
#include "textscan/key_lookup.h"

namespace {

// A board writes one rail line per whole number up to BOARDX and BOARDY: a board a million
// squares wide is a correct but very long model, so inputs with such boards are left out.
constexpr double LargestBoardSide = 10000;

bool BoardIsSmall(std::span<const uint8_t> text) {
  for (const char* key : {"BOARDX", "BOARDY"}) {
    double value = 0;
    Capture([&] {
      if (ReadKeyDecimal(key, 6, text.data(), static_cast<int32_t>(text.size()), 0) >= 0) {
        value = LastKeyDecimal;
      }
    });
    if (value > LargestBoardSide) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> text(data, size);
  if (!BoardIsSmall(text)) return -1;
  RunProgram(RunBoardgen, {"boardgen", WriteScratchFile("sizes.txt", text)},
             FailureOutput::MessageOnly);
  return 0;
}
