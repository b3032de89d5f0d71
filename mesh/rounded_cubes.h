// The chamfered and rounded solids of polycube pieces (cube_mesh.md): a core of boxes on the
// grid of a piece's cubes, dilated by a ball, or for a chamfer by the ball's polyhedron of one
// segment per quarter (an octahedron).
#pragma once

#include <cstdint>

#include "mesh/box_grid.h"
#include "mesh/mesh.h"

namespace mesh {

// The core dilated by `radius`: every convex edge a quarter cylinder, every convex corner an
// eighth sphere, concave edges sharp, curves cut into `quarter` segments per quarter circle;
// with `round` false, `quarter` 1 and the corners where three concave quarters meet flat as
// an octahedron's, the chamfer.
//
// The core's planes along axis a are those of the piece's cubes moved by -inset and +inset:
// plane i is (base[a] + i / 2) size - inset for an even i and + inset for an odd one, with
// every cell at least 2 radius wide. Its solid must not touch itself (the inset grid of
// cube_mesh.cc, whose inset is at least the radius). The mesh is closed, outward and
// edge-manifold, its vertices on the exact surface.
Mesh DilatedCoreSurface(const BoxGrid& core, const int32_t base[3], double size, double inset,
                        double radius, int32_t quarter, bool round);

}  // namespace mesh
