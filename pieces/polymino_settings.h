// The four settings of a piece file, which every program that reads one shares.
#pragma once

#include <cstdint>

#include "textscan/input_text.h"

namespace pieces {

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

// The gap by which an odd type draws every face inside the piece.
inline constexpr double PieceGap = 0.05;

// Reads the four settings from the whole text; ends the run with "error: you must define
// NAME" at the first one that is missing.
PolyminoSettings ReadPolyminoSettings(const InputText& text);

}  // namespace pieces
