#include "piecegen/piecegen.h"

#include "piecegen/piece_loop.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

using pieces::PolyminoSettings;
using pieces::ReadPolyminoSettings;
using pieces::UseHG;

void WritePolyminoHeader(const PolyminoSettings& settings) {
  if (settings.PolyminoType > 1) {
    // The chamfer and rounding radius of the inset forms.
    WriteText("ER=");
    WriteG(settings.PolyminoSquareSize / 10);
    WriteText(";\n");
  }
  if (settings.PolyminoType > 3) WriteText("$fn=40;\n");
  if (UseHG(settings)) WriteText("HG=0.05;\n");
  WriteText("//PolyminoType=");
  WriteInt(settings.PolyminoType);
  WriteText("\n//PolyminoSquareSize=");
  WriteG(settings.PolyminoSquareSize);
  WriteText("\n//PolyminoZTop=");
  WriteG(settings.PolyminoZTop);
  WriteText("\n//PolyminoZBottom=");
  WriteG(settings.PolyminoZBottom);
  WriteChar('\n');
}

void RunPiecegen(int argc, char** argv) {
  if (argc != 2) Fail("usage: %s file.txt\n", ProgramName(argc, argv, "piecegen"));
  const InputText text = LoadInputTextOrFail(argv[1]);
  // All four settings are read before anything is written, so a missing one leaves only
  // its message.
  const PolyminoSettings settings = ReadPolyminoSettings(text);
  WritePolyminoHeader(settings);
  RunPieceLoop(text, settings);
}
