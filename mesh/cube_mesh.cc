#include "mesh/cube_mesh.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "mesh/box_grid.h"
#include "mesh/fault.h"
#include "mesh/openscad_arcs.h"
#include "mesh/rounded_cubes.h"
#include "pieces/polymino_settings.h"

namespace mesh {

using pieces::Cube;

namespace {

// The piece's cubes as a dense array over their box, with a layer of empty cubes around it.
class CubeSet {
 public:
  explicit CubeSet(const std::vector<Cube>& cubes) {
    int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (const Cube& c : cubes) {
      const int32_t at[3] = {c.x, c.y, c.z};
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], at[a]);
        hi[a] = std::max(hi[a], at[a]);
      }
    }
    for (int a = 0; a < 3; ++a) {
      base[a] = lo[a] - 1;
      count[a] = hi[a] - lo[a] + 3;
    }
    filled_.assign(static_cast<size_t>(count[0]) * count[1] * count[2], false);
    for (const Cube& c : cubes) filled_[Index(c.x - base[0], c.y - base[1], c.z - base[2])] = true;
  }

  // Cube (base + i) of the box with its margin; false outside it.
  bool Filled(int32_t i, int32_t j, int32_t k) const {
    if (i < 0 || j < 0 || k < 0 || i >= count[0] || j >= count[1] || k >= count[2]) return false;
    return filled_[Index(i, j, k)];
  }

  int32_t base[3];   // the cube coordinates of the margin's first cube
  int32_t count[3];  // cubes along each axis, the margin included

 private:
  size_t Index(int32_t i, int32_t j, int32_t k) const {
    return (static_cast<size_t>(k) * count[1] + j) * count[0] + i;
  }
  std::vector<bool> filled_;
};

// The plain union: the grid of the cubes themselves.
BoxGrid CubeGrid(const CubeSet& set, double size) {
  BoxGrid grid;
  for (int a = 0; a < 3; ++a) {
    grid.count[a] = set.count[a];
    for (int32_t p = 0; p <= set.count[a]; ++p) grid.planes[a].push_back((set.base[a] + p) * size);
  }
  for (int32_t k = 0; k < grid.count[2]; ++k) {
    for (int32_t j = 0; j < grid.count[1]; ++j) {
      for (int32_t i = 0; i < grid.count[0]; ++i) grid.filled.push_back(set.Filled(i, j, k));
    }
  }
  return grid;
}

// The union with every face moved the gap inside (cube_mesh.md): along each axis, cell 2p + 1
// is the middle of cube p, from gap past its lower plane to gap before its upper one, and
// cell 2p the slab of width 2 gap around its lower plane. A cell is solid when every cube it
// reaches into is: a middle cell reaches into its cube, a slab into the cubes on both sides.
BoxGrid InsetGrid(const CubeSet& set, double size, double gap) {
  BoxGrid grid;
  for (int a = 0; a < 3; ++a) {
    grid.count[a] = 2 * set.count[a];
    for (int32_t p = 0; p < set.count[a]; ++p) {
      const double plane = (set.base[a] + p) * size;
      grid.planes[a].push_back(plane - gap);
      grid.planes[a].push_back(plane + gap);
    }
    grid.planes[a].push_back((set.base[a] + set.count[a]) * size - gap);
  }
  // The cubes that cell c of an axis reaches into: from first to last.
  auto first = [](int32_t c) { return c % 2 == 1 ? c / 2 : c / 2 - 1; };
  auto last = [](int32_t c) { return c / 2; };
  for (int32_t k = 0; k < grid.count[2]; ++k) {
    for (int32_t j = 0; j < grid.count[1]; ++j) {
      for (int32_t i = 0; i < grid.count[0]; ++i) {
        bool solid = true;
        for (int32_t z = first(k); z <= last(k) && solid; ++z) {
          for (int32_t y = first(j); y <= last(j) && solid; ++y) {
            for (int32_t x = first(i); x <= last(i) && solid; ++x) solid = set.Filled(x, y, z);
          }
        }
        grid.filled.push_back(solid);
      }
    }
  }
  return grid;
}

// The form of a polycube piece of the type: as a flat piece's of the cube's height.
pieces::PieceForm CubeForm(int32_t type, double cubeSize) {
  return pieces::PieceFormOf({type, cubeSize, cubeSize, 0});
}

}  // namespace

bool CubeMeshFault(int32_t type, double cubeSize, std::string* fault) {
  const pieces::PieceForm form = CubeForm(type, cubeSize);
  if (form.rounded && form.roundTop != form.roundBottom) {
    return Fault(fault, "PolyminoType " + std::to_string(type) +
                            " rounds only the top or the bottom edges, which a polycube piece "
                            "that may lie on any face does not have: use 0 to 3, 6 or 7");
  }
  if (!form.inset && !(cubeSize > 2 * form.gap)) {
    return Fault(fault, "PolyminoSquareSize must be more than twice the gap of PolyminoType " +
                            std::to_string(type));
  }
  // The middle of a cube, inset by the gap and the edge radius, must be wider than two radii:
  // with the radius a tenth of the cube, the cube more than 2 HG / 0.6.
  if (form.inset && !(cubeSize - 2 * (form.gap + form.er) > 2 * form.er)) {
    char least[32];
    std::snprintf(least, sizeof least, "%g", 2 * form.gap / 0.6);
    return Fault(fault, "PolyminoSquareSize must be more than " + std::string(least) +
                            " for PolyminoType " + std::to_string(type));
  }
  return false;
}

Mesh BuildCubePieceMesh(const std::vector<Cube>& cubes, int32_t type, double cubeSize,
                        int32_t segments) {
  const CubeSet set(cubes);
  const pieces::PieceForm form = CubeForm(type, cubeSize);
  if (!form.inset) {
    return GridSurface(form.useHG ? InsetGrid(set, cubeSize, form.gap) : CubeGrid(set, cubeSize));
  }
  const double inset = form.gap + form.er;
  return DilatedCoreSurface(InsetGrid(set, cubeSize, inset), set.base, cubeSize, inset, form.er,
                            form.rounded ? QuarterSegments(segments) : 1, form.rounded);
}

namespace {

// The turns that put each side of the box down, in the order of BedTurn's ties.
constexpr CubeTurn SideDown[6] = {
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},    // -z
    {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},  // +z
    {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},   // -y
    {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},   // +y
    {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},   // -x
    {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},   // +x
};

}  // namespace

std::vector<Cube> TurnedInPlace(const std::vector<Cube>& cubes, const CubeTurn& turn) {
  std::vector<Cube> turned;
  for (const Cube& c : cubes) {
    int32_t at[3];
    for (int a = 0; a < 3; ++a) {
      const std::array<int32_t, 3>& row = turn[a];
      // The cube's lower corner goes to the turned cube's lower corner less one where the
      // axis is turned around.
      at[a] = row[0] * c.x + row[1] * c.y + row[2] * c.z - (row[0] + row[1] + row[2] < 0);
    }
    turned.push_back({at[0], at[1], at[2]});
  }
  return turned;
}

std::vector<Cube> Turned(const std::vector<Cube>& cubes, const CubeTurn& turn) {
  std::vector<Cube> turned = TurnedInPlace(cubes, turn);
  Cube lo = turned.front();
  for (const Cube& c : turned) lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
  for (Cube& c : turned) c = {c.x - lo.x, c.y - lo.y, c.z - lo.z};
  return turned;
}

void TurnBack(Mesh& solid, const CubeTurn& turn) {
  for (Vec3& v : solid.vertices) {
    const double at[3] = {v.x, v.y, v.z};
    double back[3] = {0, 0, 0};
    // The inverse of a turn is its transpose; each row has one entry of 1 or -1.
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        if (turn[a][b] != 0) back[b] = turn[a][b] > 0 ? at[a] : -at[a];
      }
    }
    v = {back[0], back[1], back[2]};
  }
}

CubeTurn BedTurn(const std::vector<Cube>& cubes) {
  size_t best = 0;
  size_t bestOnBed = 0, bestOverhanging = 0;
  for (size_t side = 0; side < 6; ++side) {
    std::vector<Cube> turned = Turned(cubes, SideDown[side]);
    std::sort(turned.begin(), turned.end());
    size_t onBed = 0, overhanging = 0;
    for (const Cube& c : turned) {
      if (c.z == 0) {
        ++onBed;
      } else if (!std::binary_search(turned.begin(), turned.end(), Cube{c.x, c.y, c.z - 1})) {
        ++overhanging;
      }
    }
    if (side == 0 || onBed > bestOnBed || (onBed == bestOnBed && overhanging < bestOverhanging)) {
      best = side;
      bestOnBed = onBed;
      bestOverhanging = overhanging;
    }
  }
  return SideDown[best];
}

}  // namespace mesh
