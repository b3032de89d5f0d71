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

// The form that a PolyminoType gives every piece, read by piecegen's writers and the mesh
// builders alike.
struct PieceForm {
  bool inset;        // types 2 and up: the body inset by er, its edges chamfered or rounded;
                     // below, a plain prism
  bool rounded;      // types 4 and up: rounded edges, the vertical corners among them
  bool roundBottom;  // the edges along the bottom face rounded: types 6 and up
  bool roundTop;     // the edges along the top face rounded: types 4 to 7
  bool useHG;        // an odd type: every face the gap inside the piece
  double er;         // ER, the chamfer and rounding radius: PolyminoSquareSize / 10 when inset
  double gap;        // HG: PieceGap for an odd type, else 0
};

PieceForm PieceFormOf(const PolyminoSettings& settings);

// Reads the four settings from the whole text; ends the run with "error: you must define
// NAME" at the first one that is missing.
PolyminoSettings ReadPolyminoSettings(const InputText& text);

}  // namespace pieces
