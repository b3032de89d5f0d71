#include "boardgen/boardgen.h"

#include "boardgen/guide_rails.h"
#include "textscan/board_settings.h"
#include "textscan/input_text.h"
#include "textscan/output.h"
#include "textscan/run_end.h"
#include "textscan/size_settings.h"

void RunBoardgen(int argc, char** argv) {
  if (argc != 2) Fail("Usage: %s Sizes.txt\n", ProgramName(argc, argv, "boardgen"));

  SizeSettings sizes{};
  BoardSettings board{};
  {
    // Released at the end of this block: nothing more is read from it.
    const InputText text = LoadInputTextOrFail(argv[1]);
    sizes = ReadSizeSettings(text);
    board = ReadBoardSettings(text);
  }

  WriteSizeHeader(sizes);
  WriteBoardHeader(board);
  WriteGuideModules();
  // The floor plate spans the bases of the outer rails, which stand on its top face.
  WriteText("union(){\n");
  WriteText(
      " translate([-EDGE+HG,-EDGE+HG,-BOARDFLOOR]) "
      "cube([BOARDX*SIZE+2*EDGE-2*HG,BOARDY*SIZE+2*EDGE-2*HG,BOARDFLOOR]);\n");
  WriteRailPlacements(board);
  WriteText("}\n");
  FinishRun();
}
