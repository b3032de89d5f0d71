// The box for a solved polycube set and its lid: an open box whose cavity is the region's box
// with TrayGap on every side, and a plate whose rim drops inside the box's top.
#pragma once

#include <string>

#include "mesh/mesh.h"

namespace mesh {

struct CubeBoxSize {
  double width, depth, height;  // of the region's box, in mm
  double wall, floor, gap;      // TrayWall, TrayFloor and TrayGap
};

// The lid's rim stands this high: enough to keep the lid from sliding off.
inline constexpr double LidRimHeight = 3;

// Whether the sizes give no box; if so, why: a wall, floor or gap that is not above 0, or a
// region too small for a rim of TrayWall inside the cavity.
bool CubeBoxFault(const CubeBoxSize& size, std::string* fault);

// The box, its outer corner at the origin: walls TrayWall thick around a cavity of (width +
// 2 gap) by (depth + 2 gap), on a floor TrayFloor thick. The cavity holds the region and the
// gap above it, and above that the lid's rim: it is height + gap + LidRimHeight deep.
Mesh BuildCubeBox(const CubeBoxSize& size);

// The lid as it is printed, its plate on the bed: a plate of the box's outline, TrayFloor
// thick, and on it a rim TrayWall thick whose outside keeps the gap from the cavity's walls.
Mesh BuildCubeBoxLid(const CubeBoxSize& size);

// The lid turned over and put on the box, as it closes it.
void CloseLid(Mesh& lid, const CubeBoxSize& size);

}  // namespace mesh
