// The holes of a face joined to the outlines around them by cuts, so that a face bounded by
// several outlines becomes a few outlines without holes, which ear clipping can fill
// (hole_join.md).
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/vec.h"

namespace mesh {

// The outlines as FillPolygonWithHoles takes them: lists of corner numbers into corners, outer
// outlines counter-clockwise and holes clockwise, none crossing or touching another; those of
// fewer than three corners are passed over. Returns the outer outlines in their order, each
// with the holes it bounds joined in. Each hole starts at its corner of largest x (of those,
// the lowest), and the holes are joined from right to left; a hole is cut to the corner that a
// ray from its first corner towards +x meets first, or to the corner nearest that ray in the
// triangle between them, and the outline then runs ..., p, the hole round to its first corner
// again, p again, .... A hole whose ray meets nothing is left out. Coordinates are finite.
std::vector<std::vector<uint32_t>> JoinHoles(const std::vector<Point2>& corners,
                                             const std::vector<std::vector<uint32_t>>& outlines);

}  // namespace mesh
