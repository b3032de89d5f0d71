#include "mesh/cube_box_mesh.h"

#include "mesh/box_grid.h"
#include "mesh/fault.h"

namespace mesh {

namespace {

double OuterWidth(const CubeBoxSize& s) { return s.width + 2 * (s.gap + s.wall); }
double OuterDepth(const CubeBoxSize& s) { return s.depth + 2 * (s.gap + s.wall); }
double BoxHeight(const CubeBoxSize& s) { return s.floor + s.height + s.gap + LidRimHeight; }

// The planes of a grid along one axis.
std::vector<double> Planes(std::initializer_list<double> planes) { return planes; }

}  // namespace

bool CubeBoxFault(const CubeBoxSize& size, std::string* fault) {
  if (!(size.wall > 0) || !(size.floor > 0) || !(size.gap > 0)) {
    return Fault(fault, "a box needs TrayWall, TrayFloor and TrayGap above 0");
  }
  if (!(size.width > 2 * size.wall) || !(size.depth > 2 * size.wall)) {
    return Fault(fault,
                 "the lid's rim, TrayWall thick on every side, leaves no opening inside "
                 "a region this small: TrayWall must be under half its width and depth");
  }
  return false;
}

Mesh BuildCubeBox(const CubeBoxSize& s) {
  BoxGrid grid;
  grid.count[0] = grid.count[1] = 3;
  grid.count[2] = 2;
  grid.planes[0] = Planes({0, s.wall, OuterWidth(s) - s.wall, OuterWidth(s)});
  grid.planes[1] = Planes({0, s.wall, OuterDepth(s) - s.wall, OuterDepth(s)});
  grid.planes[2] = Planes({0, s.floor, BoxHeight(s)});
  grid.filled.assign(18, true);
  grid.filled[9 + 4] = false;  // the cavity: the middle cell of the upper layer
  return GridSurface(grid);
}

Mesh BuildCubeBoxLid(const CubeBoxSize& s) {
  // Across: the plate's edge, the rim's outside and inside, and the same again.
  auto across = [&](double outer) {
    const double rim = s.wall + s.gap;
    return Planes({0, rim, rim + s.wall, outer - rim - s.wall, outer - rim, outer});
  };
  BoxGrid grid;
  grid.count[0] = grid.count[1] = 5;
  grid.count[2] = 2;
  grid.planes[0] = across(OuterWidth(s));
  grid.planes[1] = across(OuterDepth(s));
  grid.planes[2] = Planes({0, s.floor, s.floor + LidRimHeight});
  grid.filled.assign(50, true);
  for (int32_t j = 0; j < 5; ++j) {
    for (int32_t i = 0; i < 5; ++i) {
      const bool rim = i >= 1 && i <= 3 && j >= 1 && j <= 3 && !(i == 2 && j == 2);
      grid.filled[25 + j * 5 + i] = rim;
    }
  }
  return GridSurface(grid);
}

void CloseLid(Mesh& lid, const CubeBoxSize& s) {
  // Half a turn about the line y = depth / 2 at the plate's top: x stays, y and z turn over.
  const double top = BoxHeight(s) + s.floor;
  for (Vec3& v : lid.vertices) v = {v.x, OuterDepth(s) - v.y, top - v.z};
}

}  // namespace mesh
