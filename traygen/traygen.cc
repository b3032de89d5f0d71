#include "traygen/traygen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pieces/drawn_pieces.h"
#include "pieces/finger_notches.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"
#include "textscan/output.h"
#include "textscan/run_end.h"
#include "traygen/tray_model.h"

namespace traygen {

using pieces::FindTrayRegion;
using pieces::PlaceFingerNotches;
using pieces::ReadTraySettings;
using pieces::TraySettings;

const char* const TraygenHelp =
    "usage: traygen file.txt\n"
    "\n"
    "Writes an OpenSCAD model of a tray for the pieces of a piecegen input file to standard\n"
    "output: a cavity in the shape of all the drawing's piece cells, TrayGap clear of them,\n"
    "with its floor at PolyminoZBottom, walls around it and finger notches in them. Besides\n"
    "the settings of piecegen the file must define TrayWall, TrayFloor, TrayDepth and TrayGap.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

void RunTraygen(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    WriteText(TraygenHelp);
    FinishRun();
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    WriteText("traygen " PUZZLE_VERSION "\n");
    FinishRun();
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s file.txt\n", ProgramName(argc, argv, "traygen"));
    ExitRun(2);
  }
  const InputText text = LoadInputTextOrFail(argv[1]);
  // Everything is read before anything is written, so a fault leaves only its message.
  FailureSubject subject(argv[1]);
  const TraySettings settings = ReadTraySettings(text);
  const pieces::DrawnCells drawing = pieces::ReadDrawnCells(text);
  const int8_t* cells = drawing.values.data();
  WriteTrayModel(settings, FindTrayRegion(cells, drawing.width, drawing.height),
                 PlaceFingerNotches(cells, drawing.width, drawing.height));
  FinishRun();
}

}  // namespace traygen
