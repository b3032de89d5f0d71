// The outlines that labels are cut from: a font's printable ASCII glyphs, flattened into
// straight edges and united, so that the filled region of each glyph is a set of closed
// contours that neither cross nor touch.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "mesh/polygon_fill.h"

namespace mesh {

// One glyph in em units (1 is the font's em), its pen at the origin on the baseline: outer
// contours counter-clockwise, holes clockwise, so the filled region lies left of every edge.
struct GlyphOutline {
  double advance = 0;  // how far the pen moves on
  std::vector<std::vector<Point2>> contours;
  double thinnest = 0;  // the thinnest stroke (ThinnestStroke), 0 for a glyph without contours
};

// The glyphs of the characters from ' ' to '~'.
struct LabelFont {
  static constexpr char First = ' ', Last = '~';
  std::array<GlyphOutline, Last - First + 1> glyphs;

  // The glyph of a printable ASCII character, or nothing.
  const GlyphOutline* Find(char c) const {
    return c >= First && c <= Last ? &glyphs[static_cast<size_t>(c - First)] : nullptr;
  }
};

// The compiled-in default font: DejaVu Sans Bold, as tools/glyph_table made its table from
// the Debian font with FreeType and Clipper. The same numbers in every build.
const LabelFont& DefaultLabelFont();

// The width of the thinnest stroke of a glyph's filled region, in its units, as a nozzle
// would meet it: the shortest distance across the region, measured from the middle of each
// edge straight inwards to the edge on the other side (one that faces back, within 60
// degrees). A ray that only cuts a corner off, where the contour from its start round to
// where it lands stays within its length of the start, crosses no stroke: the tips of strokes
// cut at a slant, or of curves that meet at a point, do not count.
double ThinnestStroke(const std::vector<std::vector<Point2>>& contours);

}  // namespace mesh
