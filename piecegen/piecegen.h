// The piece generator: reads one file of four settings and a drawing of pieces, and writes
// every piece of the drawing as an OpenSCAD polyhedron to standard output.
#pragma once

#include <cstdint>

#include "textscan/input_text.h"

struct PolyminoSettings {
  // The form of every piece: 1 or less a plain prism, 2 and more a chamfered body, 4 and
  // more with rounded edges; an odd type draws every face HG inside the piece.
  int32_t PolyminoType;
  double PolyminoSquareSize;  // edge of one drawing cell, in model units
  double PolyminoZTop;        // z of the top face
  double PolyminoZBottom;     // z of the bottom face
};

// Whether the points carry the gap terms: an odd type, by its lowest bit (so -1 is odd).
inline bool UseHG(const PolyminoSettings& settings) { return (settings.PolyminoType & 1) != 0; }

// Reads the four settings from the whole text; ends the run with "error: you must define
// NAME" at the first one that is missing.
PolyminoSettings ReadPolyminoSettings(const InputText& text);

// Writes the header lines: ER for a type above 1, "$fn=40;" above 3, HG for an odd type,
// then the four settings as comments.
void WritePolyminoHeader(const PolyminoSettings& settings);

// The whole run: piecegen FILE. Ends with status 0 after the last piece, or with one
// message and status 1.
[[noreturn]] void RunPiecegen(int argc, char** argv);
