// Triangles that fill a simple polygon, or a face bounded by several outlines, made from
// their own corners only (no new points), so a
// face filled this way shares its boundary edges with the faces around it.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/mesh.h"
#include "mesh/vec.h"

namespace mesh {

// Fills the polygon whose corners are given counter-clockwise (positive area) by ear
// clipping; appends n - 2 triangles of corner numbers to triangles, each counter-clockwise.
// The polygon may touch itself at a point (two corners with equal coordinates, as where a
// piece's outline passes twice through one point) but must not cross itself; corners on a
// straight line are allowed and never end up in a triangle without area.
void FillPolygon(const std::vector<Point2>& corners, std::vector<Triangle>& triangles);

// Fills a face bounded by several outlines, each a list of corner numbers into corners: the
// outer outlines counter-clockwise, the outlines of its holes clockwise, and inside a hole
// further outer outlines, as deep as they go. No outline crosses another or itself, and no
// two touch; outlines of fewer than three corners are passed over. Each hole is joined to the
// outline around it by a cut from its corner of largest x to a corner visible from there, which
// makes one outline that passes twice along the cut (JoinHoles); those are ear-clipped. Appends
// triangles of corner numbers into corners, each counter-clockwise: for outlines of n corners in
// all, of which h are holes and p outer, n + 2 h - 2 p of them.
void FillPolygonWithHoles(const std::vector<Point2>& corners,
                          const std::vector<std::vector<uint32_t>>& outlines,
                          std::vector<Triangle>& triangles);

}  // namespace mesh
