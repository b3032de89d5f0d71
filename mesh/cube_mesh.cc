#include "mesh/cube_mesh.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <unordered_map>

#include "mesh/fault.h"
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

// A solid made of boxes of a rectilinear grid: cell (i, j, k) spans planes[0][i] to
// planes[0][i + 1] along x, and so on; the outermost cells are empty.
struct BoxGrid {
  int32_t count[3];
  std::vector<double> planes[3];
  std::vector<bool> filled;

  bool Filled(int32_t i, int32_t j, int32_t k) const {
    if (i < 0 || j < 0 || k < 0 || i >= count[0] || j >= count[1] || k >= count[2]) return false;
    return filled[(static_cast<size_t>(k) * count[1] + j) * count[0] + i];
  }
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

// The vertices of the grid's surface. A grid point where the solid touches itself (two cells
// that meet only along an edge or at the point) carries one vertex for each side: the faces
// at the point are grouped by the edges from it along which they meet, and at an edge between
// two solid and two empty cells diagonally, each face goes with the other face of its own
// solid cell.
class SurfaceVertices {
 public:
  SurfaceVertices(const BoxGrid& grid, Mesh& mesh) : grid_(grid), mesh_(mesh) {}

  // The vertex at grid point p of the face between cells u and u + 1 along axis a (in the
  // 2 by 2 by 2 cells around p, numbered by their offsets x + 2 y + 4 z).
  uint32_t At(const std::array<int32_t, 3>& p, int a, int u) {
    const int64_t point =
        (static_cast<int64_t>(p[2]) * (grid_.count[1] + 1) + p[1]) * (grid_.count[0] + 1) + p[0];
    const int side = Side(p, a * 8 + u);
    const auto [it, added] = ids_.try_emplace(point * 32 + side, 0);
    if (added) {
      it->second =
          mesh_.AddVertex({grid_.planes[0][p[0]], grid_.planes[1][p[1]], grid_.planes[2][p[2]]});
    }
    return it->second;
  }

 private:
  // The first face of the group of the given face at p.
  int Side(const std::array<int32_t, 3>& p, int face) const {
    int solid = 0;
    for (int u = 0; u < 8; ++u) {
      if (grid_.Filled(p[0] - 1 + (u & 1), p[1] - 1 + (u >> 1 & 1), p[2] - 1 + (u >> 2))) {
        solid |= 1 << u;
      }
    }
    auto isFace = [&](int a, int u) { return (solid >> u & 1) != (solid >> (u | 1 << a) & 1); };
    std::array<int, 24> group;
    std::iota(group.begin(), group.end(), 0);
    auto find = [&](int f) {
      while (group[f] != f) f = group[f];
      return f;
    };
    auto join = [&](int f, int g) {
      const int a = find(f), b = find(g);
      group[std::max(a, b)] = std::min(a, b);
    };
    for (int e = 0; e < 3; ++e) {
      const int b = (e + 1) % 3, c = (e + 2) % 3;
      for (int d = 0; d < 2; ++d) {
        // The four cells around the edge from p along e (on side d), in turn, and the faces
        // between neighbours: face i between cells i and i + 1.
        const int base = d << e;
        const int cells[4] = {base, base | 1 << b, base | 1 << b | 1 << c, base | 1 << c};
        int faces[4];
        bool boundary[4];
        for (int i = 0; i < 4; ++i) {
          const int u = cells[i], v = cells[(i + 1) % 4];
          const int axis = (u ^ v) == 1 << b ? b : c;
          faces[i] = axis * 8 + (u & ~(1 << axis));
          boundary[i] = isFace(axis, u & ~(1 << axis));
        }
        const int n = boundary[0] + boundary[1] + boundary[2] + boundary[3];
        if (n == 2) {
          int pair[2], k = 0;
          for (int i = 0; i < 4; ++i) {
            if (boundary[i]) pair[k++] = faces[i];
          }
          join(pair[0], pair[1]);
        } else if (n == 4) {
          // Each solid cell i joins the faces on both sides of it: i - 1 and i.
          const int s = (solid >> cells[0] & 1) ? 0 : 1;
          join(faces[(s + 3) % 4], faces[s]);
          join(faces[s + 1], faces[s + 2]);
        }
      }
    }
    return find(face);
  }

  const BoxGrid& grid_;
  Mesh& mesh_;
  std::unordered_map<int64_t, uint32_t> ids_;
};

// Two triangles for every face between a solid and an empty cell, counter-clockwise seen from
// the empty one.
Mesh GridSurface(const BoxGrid& grid) {
  Mesh mesh;
  SurfaceVertices vertices(grid, mesh);
  for (int32_t k = 0; k < grid.count[2]; ++k) {
    for (int32_t j = 0; j < grid.count[1]; ++j) {
      for (int32_t i = 0; i < grid.count[0]; ++i) {
        const std::array<int32_t, 3> cell = {i, j, k};
        for (int a = 0; a < 3; ++a) {
          std::array<int32_t, 3> next = cell;
          ++next[a];
          const bool here = grid.Filled(i, j, k), there = grid.Filled(next[0], next[1], next[2]);
          if (here == there) continue;
          // The face lies in the plane of next's lower side; seen from a, its corners go
          // counter-clockwise through the axes b and c.
          const int b = (a + 1) % 3, c = (a + 2) % 3;
          uint32_t corner[4];
          const int steps[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
          for (int n = 0; n < 4; ++n) {
            std::array<int32_t, 3> p = next;
            p[b] += steps[n][0];
            p[c] += steps[n][1];
            // Seen from p, cell `cell` has offset 0 along a, and offset 1 - step along b, c.
            const int u = (1 - steps[n][0]) << b | (1 - steps[n][1]) << c;
            corner[n] = vertices.At(p, a, u);
          }
          if (here) {
            mesh.AddQuad(corner[0], corner[1], corner[2], corner[3]);
          } else {
            mesh.AddQuad(corner[0], corner[3], corner[2], corner[1]);
          }
        }
      }
    }
  }
  return mesh;
}

}  // namespace

bool CubeMeshFault(int32_t type, double cubeSize, std::string* fault) {
  if (type == 4 || type == 5 || type == 8 || type == 9) {
    return Fault(fault, "PolyminoType " + std::to_string(type) +
                            " rounds only the top or the bottom edges, which a polycube piece "
                            "that may lie on any face does not have: use 0 or 1");
  }
  if (type > 1) {
    return Fault(fault, "polycube pieces of PolyminoType " + std::to_string(type) +
                            " are not made yet: use 0 or 1");
  }
  const double gap = (type & 1) != 0 ? pieces::PieceGap : 0.0;
  if (!(cubeSize > 2 * gap)) {
    return Fault(fault, "PolyminoSquareSize must be more than twice the gap of PolyminoType " +
                            std::to_string(type));
  }
  return false;
}

Mesh BuildCubePieceMesh(const std::vector<Cube>& cubes, int32_t type, double cubeSize) {
  const CubeSet set(cubes);
  const bool gap = (type & 1) != 0;
  return GridSurface(gap ? InsetGrid(set, cubeSize, pieces::PieceGap) : CubeGrid(set, cubeSize));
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

std::vector<Cube> Turned(const std::vector<Cube>& cubes, const CubeTurn& turn) {
  std::vector<Cube> turned;
  int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX};
  for (const Cube& c : cubes) {
    int32_t at[3];
    for (int a = 0; a < 3; ++a) {
      const std::array<int32_t, 3>& row = turn[a];
      // The cube's lower corner goes to the turned cube's lower corner less one where the
      // axis is turned around.
      at[a] = row[0] * c.x + row[1] * c.y + row[2] * c.z - (row[0] + row[1] + row[2] < 0);
      lo[a] = std::min(lo[a], at[a]);
    }
    turned.push_back({at[0], at[1], at[2]});
  }
  for (Cube& c : turned) c = {c.x - lo[0], c.y - lo[1], c.z - lo[2]};
  return turned;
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
