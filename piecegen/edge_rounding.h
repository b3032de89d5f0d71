// Rounded edges for a chamfered piece: spheres of radius ER at the outer corners and
// cylinders of radius ER along the edges, each touching the faces it runs along.
#pragma once

#include <cstdint>

#include "pieces/trace_outline.h"

// Writes the spheres and cylinders of one piece, then "//NbSpheres=..." and
// "//NbCylinders=...". Every outer corner gets a vertical cylinder. The bottom level (spheres
// at the outer corners, a cylinder along every edge) is rounded for a type above 5, the top
// level for a type up to 7.
void WriteEdgeRounding(const pieces::PieceOutline& outline, int32_t polyminoType, double zBottom,
                       double zTop, bool useHG);
