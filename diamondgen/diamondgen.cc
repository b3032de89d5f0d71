#include "diamondgen/diamondgen.h"

#include <array>
#include <cstdint>

#include "diamondgen/diamond_layout.h"
#include "diamondgen/diamond_module.h"
#include "textscan/input_text.h"
#include "textscan/limits.h"
#include "textscan/object2d.h"
#include "textscan/output.h"
#include "textscan/run_end.h"
#include "textscan/size_settings.h"

void RunDiamondgen(int argc, char** argv) {
  if (argc < 3) {
    Fail("usage: %s Sizes.txt Polyomino.txt [SmoothDiamond]\n",
         ProgramName(argc, argv, "diamondgen"));
  }
  // Any third argument, whatever its text, asks for the rounded cell.
  const bool smooth = argc > 3;

  // The sizes text lives only for this statement: nothing more is read from it.
  const SizeSettings sizes = ReadSizeSettings(LoadInputTextOrFail(argv[1]));

  const InputText polyomino = LoadInputTextOrFail(argv[2]);
  std::array<int8_t, MaxObjectCells> cells{};
  ReadDrawingOrFail(polyomino, cells);
  const int32_t width = Object2DWidth;
  const int32_t height = Object2DHeight;

  // The rounded corners of the smooth cell need a circle resolution; the faceted one has none.
  if (smooth) WriteText("$fn=40;\n");
  WriteSizeHeader(sizes);
  WriteDiamondModule(smooth);
  WriteDiamondLayout(cells, width, height);
  FinishRun();
}
