// The region a tray holds: every piece cell of the drawing, whatever its value, as the
// outlines of one polygon in cell units.
#pragma once

#include <cstdint>
#include <vector>

#include "pieces/trace_outline.h"

namespace pieces {

// How deep a cell lies inside the region, counted in crossings between piece cells and empty
// cells from the border: 0 for the empty cells joined through their sides to the border of
// the drawing; 1 for the piece cells beside those, and every piece cell joined to them
// through sides or corners; 2 for the empty cells that they enclose, joined through sides;
// 3 for piece cells inside those, and so on. One entry per cell, row by row.
//
// Piece cells count as joined at their corners because the cavity grows every cell by the
// gap: two cells that touch at a corner become one opening, and an empty cell that touches
// the outside only at a corner is cut off from it and becomes an island.
std::vector<int32_t> NestingDepths(const int8_t* cells, int32_t width, int32_t height);

struct TrayRegion {
  // Outlines in cell units, x = column and y = height - row, as the tracer gives them for a
  // cell size of 1, so that the model scales them by the cell size of the pieces.
  //
  // The outer outline of each part of the region: cells of depth 1 or more joined through
  // their sides. Parts touch each other at most at a corner.
  std::vector<PieceOutline> parts;
  // The outlines inside the parts: for every depth k from 2 on, the outline of each group of
  // side-joined cells of depth k or more. Each encloses exactly its own cells, so a point of
  // the region lies inside an odd number of all the outlines, parts included, and a point of
  // a hole inside an even number: the outlines of a polygon whose paths flip inside and
  // outside.
  std::vector<PieceOutline> inside;
  // The depth k of each outline of inside: odd where it goes around cells of the region,
  // even where it goes around a hole.
  std::vector<int32_t> insideDepths;
  // The smallest rectangle around the region, in cell units: x0 <= x < x1, y0 <= y < y1.
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return parts.empty(); }
};

// The region of a drawing of width by height cells (row by row). Uses the doubled grid.
TrayRegion FindTrayRegion(const int8_t* cells, int32_t width, int32_t height);

}  // namespace pieces
