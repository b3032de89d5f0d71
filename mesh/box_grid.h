// Solids made of the boxes of a rectilinear grid, and their surface: the faces between solid
// and empty cells (cube_mesh.md, where the solid touches itself).
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/mesh.h"

namespace mesh {

// A solid made of boxes of a rectilinear grid: cell (i, j, k) spans planes[0][i] to
// planes[0][i + 1] along x, and so on, and is solid where filled says so (x fastest, then y,
// then z). Everything outside the grid is empty.
struct BoxGrid {
  int32_t count[3];
  std::vector<double> planes[3];
  std::vector<bool> filled;

  bool Filled(int32_t i, int32_t j, int32_t k) const {
    if (i < 0 || j < 0 || k < 0 || i >= count[0] || j >= count[1] || k >= count[2]) return false;
    return filled[(static_cast<size_t>(k) * count[1] + j) * count[0] + i];
  }
};

// Two triangles for every face between a solid and an empty cell, counter-clockwise seen from
// the empty one: closed, outward and edge-manifold by index. Where two solid cells meet only
// along an edge or at a point, or two empty ones at a point only, the two sides keep vertices
// of their own, and the solid stays whole through such a point.
Mesh GridSurface(const BoxGrid& grid);

}  // namespace mesh
