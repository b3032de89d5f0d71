// The sizes file: dimensions of one diamond cell, shared by the diamond pieces and their board.
#pragma once

#include "textscan/input_text.h"

struct SizeSettings {
  double HG;    // half the clearance between neighbouring cells
  double SIZE;  // pitch of the grid
  double EDGE;  // bevel of a cell
  double IBH;   // height of the straight middle band
  double TBH;   // height of each tapered cap
};

// Reads HG, SIZE, EDGE, IBH and TBH in this order; ends the run at the first missing one.
SizeSettings ReadSizeSettings(const InputText& text);

// Writes one header line that assigns a setting to its OpenSCAD variable: the key, "=", the
// value as PrintTrimmedDecimal writes it, ";", the comment and a line end.
void WriteSettingLine(const char* key, double value, const char* comment);

// Writes the five header lines that assign the OpenSCAD variables.
void WriteSizeHeader(const SizeSettings& sizes);
