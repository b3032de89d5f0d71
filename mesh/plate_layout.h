// Laying solids out on a print bed: each stands with its lowest point at z = 0, keeps its
// bottom face down, may be turned a quarter turn about the vertical, and keeps at least the
// spacing from every other.
#pragma once

#include <optional>
#include <vector>

#include "mesh/mesh.h"

namespace mesh {

struct Bed {
  double width, depth;  // along x and y, in mm; the bed runs from (0, 0) to (width, depth)
};

// Where one solid goes: turned first (a quarter turn counter-clockwise about the z axis,
// (x, y) to (-y, x)) when `turned`, then moved by `offset`.
struct Placement {
  bool turned = false;
  Vec3 offset{0, 0, 0};
};

// The solid's vertices turned and moved as the placement says.
void Place(Mesh& mesh, const Placement& placement);

// The box of a solid with the given box once turned.
Box Turned(const Box& box);

// Where each solid goes, given its bounding box: in rows of the boxes, the deepest first,
// the whole arrangement centred on the bed. Of the layouts with every solid as it is, every
// one turned to lie wider than deep and every one turned to lie deeper than wide, the one that
// fits in the smallest rectangle; with equal rectangles, the fewest turns. Nothing when none
// fits.
std::optional<std::vector<Placement>> LayOutOnBed(const std::vector<Box>& boxes, double spacing,
                                                  Bed bed);

// A bed of whole millimetres, of about the proportions of the given one, on which
// LayOutOnBed places the solids: for the message of a set that does not fit.
Bed BedNeeded(const std::vector<Box>& boxes, double spacing, Bed bed);

}  // namespace mesh
