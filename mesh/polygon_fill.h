// Triangles that fill a simple polygon, made from its own corners only (no new points), so a
// face filled this way shares its boundary edges with the faces around it.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/mesh.h"

struct Point2 {
  double x, y;
};

// Fills the polygon whose corners are given counter-clockwise (positive area) by ear
// clipping; appends n - 2 triangles of corner numbers to triangles, each counter-clockwise.
// The polygon may touch itself at a point (two corners with equal coordinates, as where a
// piece's outline passes twice through one point) but must not cross itself; corners on a
// straight line are allowed and never end up in a triangle without area.
void FillPolygon(const std::vector<Point2>& corners, std::vector<Triangle>& triangles);
