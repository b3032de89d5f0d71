/*
 * Carries the board's three numbers from the input text to the lines of the output header, in one
 * struct.
 */
#include "textscan/board_settings.h"

#include "textscan/key_lookup.h"
#include "textscan/size_settings.h"

BoardSettings ReadBoardSettings(const InputText& text) {
  BoardSettings board;
  // Each lookup searches the whole text from its start, so the file may list the names in another
  // order.
  board.BOARDX = RequireKeyDecimal(text, "BOARDX", "error: you must define BOARDX");
  board.BOARDY = RequireKeyDecimal(text, "BOARDY", "error: you must define BOARDY");
  board.BOARDFLOOR = RequireKeyDecimal(text, "BOARDFLOOR", "error: you must define BOARDFLOOR");
  return board;
}

void WriteBoardHeader(const BoardSettings& board) {
  WriteSettingLine("BOARDX", board.BOARDX, "");
  WriteSettingLine("BOARDY", board.BOARDY, "");
  WriteSettingLine("BOARDFLOOR", board.BOARDFLOOR, "");
}
