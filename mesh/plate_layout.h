// Laying pieces out on a print bed: each keeps its orientation, stands with its lowest point
// at z = 0, and keeps at least the spacing from every other piece.
#pragma once

#include <optional>
#include <vector>

#include "mesh/mesh.h"

namespace mesh {

struct Bed {
  double width, depth;  // along x and y, in mm; the bed runs from (0, 0) to (width, depth)
};

// How far to move each piece, given its bounding box: in rows of the boxes, the deepest boxes
// (along y) first, the whole arrangement centred on the bed. Nothing when they do not fit.
std::optional<std::vector<Vec3>> LayOutOnBed(const std::vector<Box>& boxes, double spacing,
                                             Bed bed);

}  // namespace mesh
