#include "piecegen/piecegen.h"

#include <cstring>

#include "piecegen/piece_loop.h"
#include "textscan/key_lookup.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace {

// Each setting is looked up in the whole text; a missing one ends the run.
int32_t ReadInteger(const char* name, const InputText& text) {
  if (ReadKeyInteger(name, static_cast<int32_t>(std::strlen(name)), text.bytes.data(), text.length,
                     0) < 0) {
    Fail("error: you must define %s\n", name);
  }
  return LastKeyInteger;
}

double ReadDecimal(const char* name, const InputText& text) {
  if (ReadKeyDecimal(name, static_cast<int32_t>(std::strlen(name)), text.bytes.data(), text.length,
                     0) < 0) {
    Fail("error: you must define %s\n", name);
  }
  return LastKeyDecimal;
}

}  // namespace

PolyminoSettings ReadPolyminoSettings(const InputText& text) {
  PolyminoSettings settings;
  settings.PolyminoType = ReadInteger("PolyminoType", text);
  settings.PolyminoSquareSize = ReadDecimal("PolyminoSquareSize", text);
  settings.PolyminoZTop = ReadDecimal("PolyminoZTop", text);
  settings.PolyminoZBottom = ReadDecimal("PolyminoZBottom", text);
  return settings;
}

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
