// Rounded edges for a chamfered piece: spheres of radius ER at the outer corners and
// cylinders of radius ER along the edges, each touching the faces it runs along.
#pragma once

#include <cstdint>

#include "pieces/polymino_settings.h"
#include "pieces/trace_outline.h"

// Writes the spheres and cylinders of one piece of a rounded form, then "//NbSpheres=..."
// and "//NbCylinders=...". Every outer corner gets a vertical cylinder. Each level that the
// form rounds (roundBottom, roundTop) gets spheres at the outer corners and a cylinder along
// every edge.
void WriteEdgeRounding(const pieces::PieceOutline& outline, const pieces::PieceForm& form,
                       double zBottom, double zTop);
