#include "piecegen/piecegen.h"

#include "piecegen/piece_loop.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

using pieces::PieceForm;
using pieces::PieceFormOf;
using pieces::PolyminoSettings;
using pieces::ReadPolyminoSettings;

void WritePolyminoHeader(const PolyminoSettings& settings) {
  const PieceForm form = PieceFormOf(settings);
  if (form.inset) {
    // The chamfer and rounding radius of the inset forms.
    WriteText("ER=");
    WriteG(form.er);
    WriteText(";\n");
  }
  if (form.rounded) WriteText("$fn=40;\n");
  if (form.useHG) {
    WriteText("HG=");
    WriteG(form.gap);
    WriteText(";\n");
  }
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
