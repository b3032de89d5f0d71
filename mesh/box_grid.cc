#include "mesh/box_grid.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>

namespace mesh {

namespace {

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

}  // namespace

Mesh GridSurface(const BoxGrid& grid) {
  Mesh mesh;
  SurfaceVertices vertices(grid, mesh);
  // From the cells just outside the grid on, so that its lowest planes get their faces too.
  for (int32_t k = -1; k < grid.count[2]; ++k) {
    for (int32_t j = -1; j < grid.count[1]; ++j) {
      for (int32_t i = -1; i < grid.count[0]; ++i) {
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

}  // namespace mesh
