// Volumes of the solids the three programs describe, worked out from their shapes: the
// expected values of the render tests. All lengths in model units.
#pragma once

#include "testsupport/piece_measure.h"

namespace testsupport {

// A piece outline in model units: the cell measures scaled by the cell size, then moved
// inward by inset (every edge by the same distance).
struct Outline {
  double area, perimeter;
  double convex, concave;
};
Outline ScaledOutline(const OutlineMeasure& cells, double cellSize, double inset);

double PrismVolume(const Outline& outline, double height);

// The body with every edge cut by a 45 degree chamfer of width er.
double ChamferedVolume(const Outline& outline, double height, double er);

// What the spheres and cylinders of radius er, drawn with fn facets, add to the chamfered
// body: along the edges of the given number of levels (1 or 2) and up every outer corner.
double RoundingVolume(const Outline& outline, double height, double er, int levels, int fn);

// The corner pieces of RoundingVolume for er = 1, exposed for their own tests.
double EdgeSliverArea(int fn);
double OuterCornerExtra(int fn);
double InnerCornerExtra(int fn);

// The diamond cell, faceted or, with fn facets per full turn of its rounded corners, smooth;
// and the part of one bridge that lies between two cells.
struct CellSizes {
  double hg, size, edge, ibh, tbh;
};
double FacetedCellVolume(const CellSizes& s);
double SmoothCellVolume(const CellSizes& s, int fn);
double BridgeVolume(const CellSizes& s);

// The board: floor plate and the union of its rails.
double BoardVolume(const CellSizes& s, double boardX, double boardY, double floor);

}  // namespace testsupport
