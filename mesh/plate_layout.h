// Laying pieces out on a print bed: each keeps its orientation, stands with its lowest point
// at z = 0, and keeps at least the spacing from every other piece.
#pragma once

#include <vector>

#include "mesh/mesh.h"

struct Bed {
  double width, depth;  // along x and y, in mm; the bed runs from (0, 0) to (width, depth)
};

// Moves the meshes onto the bed, in rows of their bounding boxes, tallest boxes (along y)
// first, the whole arrangement centred on the bed. Returns false, and moves nothing, when they
// do not fit.
bool LayOutOnBed(std::vector<NamedMesh>& meshes, double spacing, Bed bed);
