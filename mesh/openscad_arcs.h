// OpenSCAD's facet rules, for the builders whose solids must meet its renders: how many
// straight pieces it cuts a circle or a rounded corner into at $fn = N, and the sines and
// cosines of those pieces' angles, exact at quarter turns where OpenSCAD's are.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/vec.h"

namespace mesh {

// Segments of a quarter of a circle, a sphere or a cylinder cut into `segments` per full
// circle: a quarter of it, rounded up, and at least 1. The piece forms use it for their
// rounded edges (OpenSCAD's sphere and cylinder put corners on the axes only when N is a
// multiple of 4; rounding up keeps every facet at most as wide as theirs).
int32_t QuarterSegments(int32_t segments);

// The segments per full circle of the programs' curved surfaces unless asked otherwise:
// polymesh's --segments, and cubegen's rounded polycubes.
inline constexpr int32_t DefaultSegments = 40;

// How many facets OpenSCAD's offset(r) puts on a convex corner of a quarter turn at
// $fn = n: it hands the offset an arc tolerance of r (1 - cos(180 / n degrees)), at most
// r / 4, from which the offset works the facets of a full circle back out and rounds their
// share of a quarter turn. That is n / 4 for n a multiple of 4, and the nearest whole
// number otherwise; where n / 4 ends in a half, the rounding of those sums decides, so they
// are done here as there. The tray's walls follow it to the point.
int64_t OffsetQuarterSteps(double r, int n);

// The equal segments of each rounded corner of a diamond's smooth cell for `segments` per
// full circle (below 3 taken as 3): n / 4 when whole, otherwise the nearest whole number,
// halves rounded down, and at least 1. It is the count of OffsetQuarterSteps but for those
// halves, where OpenSCAD's sums round up at some n (14, 70, 74, 86, 90, 98, ...) and down at
// others (6, 10, 18, 22, ...).
// The cell keeps its own rule: its corners are cut into equal parts, which OpenSCAD's are not
// when n is no multiple of 4, so the two differ there in any case, within the render tests'
// allowance, and one rule for every n keeps the cell's facets independent of the sums'
// rounding.
int32_t SmoothCornerSegments(int32_t segments);

// cos and sin of the angle 2 pi i / n, exact at quarter turns, where OpenSCAD's circles
// have their corners exactly on the axes.
Point2 Turn(int64_t i, int n);

// The cosines of a quarter circle in q equal steps, cos(pi/2 * i / q) for i = 0 .. q, exact
// at both ends (1 and 0). The sines are the same numbers read backwards, so that arcs that
// run the other way meet in the very same numbers.
std::vector<double> QuarterCosines(int32_t q);

}  // namespace mesh
