// The board's own settings, read from the same sizes file as the cell sizes; shared by the
// board's model and its mesh.
#pragma once

#include "textscan/input_text.h"

struct BoardSettings {
  double BOARDX;      // width of the board in squares
  double BOARDY;      // depth of the board in squares
  double BOARDFLOOR;  // thickness of the floor plate below height 0
};

// Reads BOARDX, BOARDY and BOARDFLOOR in this order; ends the run at the first missing one.
BoardSettings ReadBoardSettings(const InputText& text);

// Writes the three header lines that assign the board's OpenSCAD variables.
void WriteBoardHeader(const BoardSettings& board);
