// Test support: a piece with its label engraved, built as polymesh pieces --labels builds it,
// and the same label as OpenSCAD's text() cut into piecegen's model of the piece, for holding
// the two against each other (render_compare's labels mode, label_scad).
#pragma once

#include <cstdint>
#include <string>

#include "mesh/engraved_label.h"
#include "mesh/mesh.h"
#include "pieces/polymino_settings.h"

// OpenSCAD's text() is asked for this $fn: at it OpenSCAD 2021.01 cuts each curve of a glyph
// into TextCurvePieces straight pieces, equal steps along the curve's parameter (measured on
// the DejaVu Sans Bold o: 2 pieces a curve at $fn up to 8, 3 at 16, 5 at 32).
inline constexpr int32_t TextFn = 32;
inline constexpr int32_t TextCurvePieces = 5;

struct LabelledPiece {
  pieces::PolyminoSettings settings;
  mesh::Mesh solid;  // with the label's pocket
  mesh::FaceLabel label;
  std::string text;
  bool bottom = false;
  double depth = 0;
  double faceZ = 0;  // the height of the labelled face
};

// The one piece of the piece file at path, cut into fn segments a circle, with its label
// engraved depth deep into its top (or bottom) face; false with the reason when the file has
// not one piece or its label would be left out.
bool LabelPiece(const char* path, int32_t fn, bool bottom, double depth, LabelledPiece* out,
                std::string* fault);

// The OpenSCAD statement of the label's pocket for a difference() from piecegen's model: the
// linear_extrude of text() with DejaVu Sans Bold by name, at the label's place and size, from
// depth below the face to 1 mm beyond it.
std::string LabelPocketScad(const LabelledPiece& piece);

// How far in mm the label's outline in our font table and OpenSCAD's text() at TextFn may stand
// apart at most: our table's flattening and rounding, and each curve of the font's glyphs
// (read with FreeType from the file fontconfig finds) against its chords in TextCurvePieces
// equal steps. A negative value, with the reason in fault, when the font cannot be read.
double LabelOutlineDeviation(const LabelledPiece& piece, std::string* fault);
