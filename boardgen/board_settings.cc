/*
 * Finds the three board values by key in the loaded text and writes them back as OpenSCAD
 * assignments. A failed lookup ends the run, so a returned BoardSettings has every value filled
 * in.
 */
#include "boardgen/board_settings.h"

#include <cstring>

#include "textscan/key_lookup.h"
#include "textscan/output.h"
#include "textscan/run_end.h"
#include "textscan/trimmed_decimal.h"

namespace {

double ReadBoardSetting(const InputText& text, const char* key) {
  if (ReadKeyDecimal(key, static_cast<int32_t>(std::strlen(key)), text.bytes.data(),
                     text.length, 0) < 0) {
    Fail("error: you must define %s\n", key);
  }
  // The lookup returns only a status and leaves the number in this shared variable, so copy it
  // before the next lookup.
  return LastKeyDecimal;
}

void WriteBoardLine(const char* key, double value) {
  WriteText(key);
  WriteChar('=');
  PrintTrimmedDecimal(value);
  WriteText(";\n");
}

}  // namespace

BoardSettings ReadBoardSettings(const InputText& text) {
  BoardSettings board;
  board.BOARDX = ReadBoardSetting(text, "BOARDX");
  board.BOARDY = ReadBoardSetting(text, "BOARDY");
  board.BOARDFLOOR = ReadBoardSetting(text, "BOARDFLOOR");
  return board;
}

void WriteBoardHeader(const BoardSettings& board) {
  WriteBoardLine("BOARDX", board.BOARDX);
  WriteBoardLine("BOARDY", board.BOARDY);
  WriteBoardLine("BOARDFLOOR", board.BOARDFLOOR);
}
