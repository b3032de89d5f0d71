#include "mesh/cube_mesh.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/mesh_check.h"

namespace mesh {

using pieces::Cube;
using testsupport::CheckMesh;
using testsupport::MeshReport;

namespace {

// A piece grown cube by cube, each new one beside one already taken, inside a box of 4.
std::vector<Cube> RandomPiece(std::mt19937& random, size_t size) {
  std::set<Cube> taken = {{1, 1, 1}};
  std::uniform_int_distribution<int> pick(0, 5);
  while (taken.size() < size) {
    std::vector<Cube> list(taken.begin(), taken.end());
    Cube c = list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
    const int d = pick(random);
    (d < 2 ? c.x : d < 4 ? c.y : c.z) += d % 2 == 0 ? 1 : -1;
    if (c.x < 0 || c.y < 0 || c.z < 0 || c.x > 3 || c.y > 3 || c.z > 3) continue;
    taken.insert(c);
  }
  return {taken.begin(), taken.end()};
}

// What the test knows of a piece from its cubes alone: cubes, face-joined pairs, edges with
// all four cubes around them taken, points with all eight.
struct Counts {
  int cubes = 0, pairs = 0, fullEdges = 0, fullPoints = 0;
  // Points where two empty cells meet only there, all the six others taken.
  int emptyPinches = 0;
  bool touchesItself = false;  // two cubes, or two empty cells, meet along an edge or at a point
};

Counts CountOf(const std::vector<Cube>& cubes) {
  const std::set<Cube> set(cubes.begin(), cubes.end());
  auto has = [&](int x, int y, int z) { return set.count({x, y, z}) > 0; };
  Counts n;
  for (int x = -1; x <= 4; ++x) {
    for (int y = -1; y <= 4; ++y) {
      for (int z = -1; z <= 4; ++z) {
        n.cubes += has(x, y, z);
        n.pairs += has(x, y, z) && has(x + 1, y, z);
        n.pairs += has(x, y, z) && has(x, y + 1, z);
        n.pairs += has(x, y, z) && has(x, y, z + 1);
        // The square of four cubes around an edge, for each axis of the edge.
        const bool squares[3][4] = {
            {has(x, y, z), has(x, y + 1, z), has(x, y + 1, z + 1), has(x, y, z + 1)},
            {has(x, y, z), has(x + 1, y, z), has(x + 1, y, z + 1), has(x, y, z + 1)},
            {has(x, y, z), has(x + 1, y, z), has(x + 1, y + 1, z), has(x, y + 1, z)}};
        for (const auto& s : squares) {
          n.fullEdges += s[0] && s[1] && s[2] && s[3];
          n.touchesItself |= (s[0] && s[2] && !s[1] && !s[3]) || (s[1] && s[3] && !s[0] && !s[2]);
        }
        int eight = 0;
        for (int u = 0; u < 8; ++u) eight += has(x + (u & 1), y + (u >> 1 & 1), z + (u >> 2));
        n.fullPoints += eight == 8;
        for (int u = 0; u < 4 && eight == 6; ++u) {
          n.emptyPinches += !has(x + (u & 1), y + (u >> 1 & 1), z + (u >> 2)) &&
                            !has(x + 1 - (u & 1), y + 1 - (u >> 1 & 1), z + 1 - (u >> 2));
        }
        n.touchesItself |= n.emptyPinches > 0;
        // Two opposite corners of the eight without any cube between them.
        for (int u = 0; u < 8; ++u) {
          const int v = 7 - u;
          bool between = false;
          for (int w = 0; w < 8; ++w) {
            if (w != u && w != v && has(x + (w & 1), y + (w >> 1 & 1), z + (w >> 2))) {
              between = true;
            }
          }
          n.touchesItself |= !between && has(x + (u & 1), y + (u >> 1 & 1), z + (u >> 2)) &&
                             has(x + (v & 1), y + (v >> 1 & 1), z + (v >> 2));
        }
      }
    }
  }
  return n;
}

// Over many random pieces of both plain types: closed, outward, one part, the Euler
// characteristic of a surface around a solid of the piece's topology, and the volume of the
// cubes, or with the gap, of their middles and of the slabs between them.
//
// With the gap the solid's own characteristic is the cubes less the pairs plus the full edges
// less the full points (it shrinks onto the complex of those), and its surface's is twice
// that. Without the gap, where two empty cells meet at a point only, the surface keeps the
// solid whole through that point instead of opening a tunnel between them: a handle less, 2
// more.
TEST(BuildCubePieceMesh, SoundSolidsOfThePiecesTopologyAndVolume) {
  std::mt19937 random(29);
  const double size = 10, g = 0.05;
  int touching = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    const std::vector<Cube> cubes = RandomPiece(random, 1 + trial % 14);
    const Counts n = CountOf(cubes);
    touching += n.touchesItself;
    for (int type : {0, 1, -1, -2}) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " type " + std::to_string(type));
      const Mesh mesh = BuildCubePieceMesh(cubes, type, size, 8);
      const MeshReport report = CheckMesh(mesh);
      EXPECT_TRUE(report.closed);
      EXPECT_EQ(report.faults, "");
      EXPECT_EQ(report.components, 1);
      const bool gap = (type & 1) != 0;
      EXPECT_EQ(report.euler, 2 * (n.cubes - n.pairs + n.fullEdges - n.fullPoints) +
                                  (gap ? 0 : 2 * n.emptyPinches));
      const double w = gap ? size - 2 * g : size, t = gap ? 2 * g : 0;
      const double volume = n.cubes * w * w * w + n.pairs * t * w * w + n.fullEdges * t * t * w +
                            n.fullPoints * t * t * t;
      EXPECT_NEAR(report.volume, volume, 1e-9 * volume);
      // The plain union touches itself where its cubes do, and only there.
      if (mesh.triangles.size() < 1500 && (gap || !n.touchesItself)) {
        EXPECT_EQ(testsupport::SelfIntersections(mesh), "");
      }
    }
  }
  EXPECT_GT(touching, 10);  // the pieces that touch themselves are among them
}

// The test's own account of the chamfered and rounded forms. The core is the piece with every
// face moved in by the gap and the radius: along each axis the planes p size -+ that inset
// bound slabs around each cube plane and the middles of the cubes, and a cell of the core is
// solid when every cube it reaches into is. The solid is every point within the radius of
// the core, for a chamfer in the sum of the distances along the axes.
struct Core {
  double size, inset, r;
  bool round;
  std::vector<double> planes;  // along every axis, from cube plane -1 to 6
  std::vector<bool> filled;    // cell (i, j, k) of the planes' grid, i fastest

  int Cells() const { return static_cast<int>(planes.size()) - 1; }
  bool Filled(int i, int j, int k) const {
    const int n = Cells();
    if (i < 0 || j < 0 || k < 0 || i >= n || j >= n || k >= n) return false;
    return filled[(static_cast<size_t>(k) * n + j) * n + i];
  }
};

Core CoreOf(const std::vector<Cube>& cubes, int type, double size) {
  Core core{size, (type & 1 ? 0.05 : 0.0) + size / 10, size / 10, type > 3, {}, {}};
  for (int p = -1; p <= 6; ++p) {
    core.planes.push_back(p * size - core.inset);
    core.planes.push_back(p * size + core.inset);
  }
  const std::set<Cube> set(cubes.begin(), cubes.end());
  // The cubes that cell c reaches into: a slab the two on both sides of its plane.
  auto reach = [](int c) {
    return c % 2 == 0 ? std::pair<int, int>{c / 2 - 2, c / 2 - 1}
                      : std::pair<int, int>{c / 2 - 1, c / 2 - 1};
  };
  const int n = core.Cells();
  for (int k = 0; k < n; ++k) {
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) {
        bool solid = true;
        for (int x = reach(i).first; x <= reach(i).second; ++x) {
          for (int y = reach(j).first; y <= reach(j).second; ++y) {
            for (int z = reach(k).first; z <= reach(k).second; ++z)
              solid &= set.count({x, y, z}) > 0;
          }
        }
        core.filled.push_back(solid);
      }
    }
  }
  return core;
}

// The solid's volume: every cell of the core's grid cut along each axis into the radius next
// to its lower plane, the radius next to its upper one and what lies between, and in each
// box the part within the radius of the cells around it, a closed form of the least sets of
// axes along which those cells lie across from it.
double CoreVolume(const Core& core) {
  const double r = core.r;
  const int n = static_cast<int>(core.planes.size()) - 1;
  // The part of a box of radius-long sides held, by the least sets: one pair, the three axes,
  // two pairs, three pairs.
  const double pair = core.round ? M_PI / 4 : 0.5, triple = core.round ? M_PI / 6 : 1.0 / 6;
  const double two = core.round ? M_PI / 2 - 2.0 / 3 : 2.0 / 3;
  const double three = core.round ? 3 * M_PI / 4 - std::sqrt(2.0) : 0.75;
  double volume = 0;
  for (int k = 0; k < n; ++k) {
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) {
        const int cell[3] = {i, j, k};
        for (int part = 0; part < 27; ++part) {
          const int where[3] = {part % 3, part / 3 % 3, part / 9};  // lower, between, upper
          double extent = 1;
          for (int a = 0; a < 3; ++a) {
            const double width = core.planes[cell[a] + 1] - core.planes[cell[a]];
            extent *= where[a] == 1 ? width - 2 * r : r;
          }
          if (extent <= 0) continue;
          int masks = 0;  // bit m for the cells across along the axes of mask m
          for (int u = 0; u < 8; ++u) {
            int at[3], mask = 0;
            bool reach = true;
            for (int a = 0; a < 3; ++a) {
              const int step = u >> a & 1;
              at[a] = cell[a] + (step == 0 ? 0 : where[a] == 0 ? -1 : 1);
              reach &= step == 0 || where[a] != 1;
              mask |= step << a;
            }
            if (reach && core.Filled(at[0], at[1], at[2])) masks |= 1 << mask;
          }
          const bool whole = (masks & (1 << 0 | 1 << 1 | 1 << 2 | 1 << 4)) != 0;
          const int pairs = (masks >> 3 & 1) + (masks >> 5 & 1) + (masks >> 6 & 1);
          const double held = whole            ? 1
                              : pairs == 3     ? three
                              : pairs == 2     ? two
                              : pairs == 1     ? pair
                              : masks >> 7 & 1 ? triple
                                               : 0;
          volume += extent * held;
        }
      }
    }
  }
  return volume;
}

// Distance from a point to the core: in space, or for a chamfer along the axes summed.
double CoreDistance(const Core& core, const std::vector<std::array<int, 3>>& cells, Vec3 v) {
  double best = 1e300;
  const double at[3] = {v.x, v.y, v.z};
  for (const auto& cell : cells) {
    double sum = 0;
    for (int a = 0; a < 3; ++a) {
      const double d =
          std::max({core.planes[cell[a]] - at[a], at[a] - core.planes[cell[a] + 1], 0.0});
      sum += core.round ? d * d : d;
    }
    best = std::min(best, core.round ? std::sqrt(sum) : sum);
  }
  return best;
}

// Over random pieces, the chamfered and rounded forms with and without the gap: closed,
// outward, one part, the topology of the piece as with the gap alone (the forms pull away
// from every edge and point where cubes meet only there), every vertex the radius from the
// core, and the volume of the test's account: exact for the chamfer, and for the rounded
// edges short of it by no more than the facets cut off, above the chamfer's, below the plain
// union's.
TEST(BuildCubePieceMesh, ChamferedAndRoundedForms) {
  std::mt19937 random(7);
  const double size = 10;
  for (int trial = 0; trial < 120; ++trial) {
    const std::vector<Cube> cubes = RandomPiece(random, 1 + trial % 9);
    const Counts n = CountOf(cubes);
    for (int type : {2, 3, 6, 7}) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " type " + std::to_string(type));
      // Odd counts of segments per quarter as well as even ones (10, 9, 2 and 1): where three
      // mitres meet, only an even count has a vertex on the diagonal.
      const int segments = std::array<int, 4>{40, 36, 5, 4}[trial % 4];
      const Mesh mesh = BuildCubePieceMesh(cubes, type, size, segments);
      const MeshReport report = CheckMesh(mesh);
      EXPECT_TRUE(report.closed);
      EXPECT_EQ(report.faults, "");
      EXPECT_EQ(report.components, 1);
      EXPECT_EQ(report.euler, 2 * (n.cubes - n.pairs + n.fullEdges - n.fullPoints));
      const Core core = CoreOf(cubes, type, size);
      const double volume = CoreVolume(core);
      if (type < 4) {
        EXPECT_NEAR(report.volume, volume, 1e-9 * volume);
      } else {
        // One segment a quarter is the chamfer but where three mitres meet.
        const double chamfer = CheckMesh(BuildCubePieceMesh(cubes, type - 4, size, 8)).volume;
        EXPECT_LT(report.volume, volume);
        if (segments > 30) {
          EXPECT_GT(report.volume, volume * (1 - 1e-3));
        }
        EXPECT_GT(report.volume, segments > 4 ? chamfer : chamfer - 1e-9);
        EXPECT_LT(report.volume, CheckMesh(BuildCubePieceMesh(cubes, type & 1, size, 8)).volume);
      }
      if (trial % 5 < 2) {
        std::vector<std::array<int, 3>> cells;
        for (int k = 0; k < core.Cells(); ++k) {
          for (int j = 0; j < core.Cells(); ++j) {
            for (int i = 0; i < core.Cells(); ++i) {
              if (core.Filled(i, j, k)) cells.push_back({i, j, k});
            }
          }
        }
        for (const Vec3& v : mesh.vertices) ASSERT_NEAR(CoreDistance(core, cells, v), core.r, 1e-9);
      }
    }
  }
}

// The opening of the piece by a ball, found numerically: the union of every ball of radius r
// that lies in the cubes (each face moved in by the gap). The balls' centres are the points of
// a grid of spacing h at least r from every empty cube, grown by the gap; the volume counts
// the grid's cells whose middles lie within r of such a centre. The grid's planes hold the
// planes a radius inside the faces, so the flat parts and the convex edges come out exact.
double OpeningVolume(const std::vector<Cube>& cubes, double size, double gap, double r, double h) {
  Cube lo = cubes[0], hi = cubes[0];
  for (const Cube& c : cubes) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
  // The cubes of the piece's box and one more on every side, and the grid over the box alone:
  // no ball reaches out of it.
  const int span[3] = {hi.x - lo.x + 3, hi.y - lo.y + 3, hi.z - lo.z + 3};
  std::vector<char> taken(static_cast<size_t>(span[0]) * span[1] * span[2], 0);
  auto cubeAt = [&](int x, int y, int z) {
    return (static_cast<size_t>(z) * span[1] + y) * span[0] + x;
  };
  for (const Cube& c : cubes) taken[cubeAt(c.x - lo.x + 1, c.y - lo.y + 1, c.z - lo.z + 1)] = 1;
  // Nodes at the gap past the box's lower planes and every h on: with the gap, the radius and
  // the cube whole multiples of h, the faces, and the planes a radius inside them, lie on nodes.
  const int per = static_cast<int>(std::lround(size / h));
  const int last = static_cast<int>(std::lround(2 * gap / h));  // nodes short of the box's end
  const int n[3] = {(span[0] - 2) * per - last, (span[1] - 2) * per - last,
                    (span[2] - 2) * per - last};
  auto node = [&](int i, int j, int k) {
    return (static_cast<size_t>(k) * (n[1] + 1) + j) * (n[0] + 1) + i;
  };
  std::vector<char> centre(static_cast<size_t>(n[0] + 1) * (n[1] + 1) * (n[2] + 1), 0);
  for (int k = 0; k <= n[2]; ++k) {
    for (int j = 0; j <= n[1]; ++j) {
      for (int i = 0; i <= n[0]; ++i) {
        const int at[3] = {i, j, k};
        // The node's cube in the margin's numbers, and its offsets from that cube's planes.
        int cube[3];
        double y[3];
        for (int a = 0; a < 3; ++a) {
          const double t = gap + at[a] * h;
          cube[a] = std::min(static_cast<int>(std::floor(t / size + 1e-9)), span[a] - 3) + 1;
          y[a] = t - (cube[a] - 1) * size;
        }
        if (!taken[cubeAt(cube[0], cube[1], cube[2])]) continue;
        double nearest = 1e300;
        for (int u = 0; u < 27; ++u) {
          const int d[3] = {u % 3 - 1, u / 3 % 3 - 1, u / 9 - 1};
          if (taken[cubeAt(cube[0] + d[0], cube[1] + d[1], cube[2] + d[2])]) continue;
          double d2 = 0;
          for (int a = 0; a < 3; ++a) {
            const double off = d[a] < 0   ? std::max(y[a] - gap, 0.0)
                               : d[a] > 0 ? std::max(size - gap - y[a], 0.0)
                                          : 0.0;
            d2 += off * off;
          }
          nearest = std::min(nearest, d2);
        }
        centre[node(i, j, k)] = nearest >= r * r * (1 - 1e-12);
      }
    }
  }
  // A cell with a centre at a corner is within r; any other cell's nearest centre lies on the
  // rim of the centres, so only the rim's balls are stamped.
  std::vector<char> held(static_cast<size_t>(n[0]) * n[1] * n[2], 0);
  auto hold = [&](int i, int j, int k) {
    if (i >= 0 && j >= 0 && k >= 0 && i < n[0] && j < n[1] && k < n[2]) {
      held[(static_cast<size_t>(k) * n[1] + j) * n[0] + i] = 1;
    }
  };
  const int reach = static_cast<int>(std::ceil(r / h)) + 1;
  std::vector<std::array<int, 3>> ball;  // the cells within r of a node, from the node's cell
  for (int dk = -reach; dk <= reach; ++dk) {
    for (int dj = -reach; dj <= reach; ++dj) {
      for (int di = -reach; di <= reach; ++di) {
        const double x = (di + 0.5) * h, y = (dj + 0.5) * h, z = (dk + 0.5) * h;
        if (x * x + y * y + z * z <= r * r) ball.push_back({di, dj, dk});
      }
    }
  }
  for (int k = 1; k < n[2]; ++k) {
    for (int j = 1; j < n[1]; ++j) {
      for (int i = 1; i < n[0]; ++i) {
        if (!centre[node(i, j, k)]) continue;
        for (int u = 0; u < 8; ++u) hold(i - (u & 1), j - (u >> 1 & 1), k - (u >> 2));
        bool rim = false;
        for (int u = 0; u < 27 && !rim; ++u) {
          rim = !centre[node(i + u % 3 - 1, j + u / 3 % 3 - 1, k + u / 9 - 1)];
        }
        if (rim) {
          for (const auto& d : ball) hold(i + d[0], j + d[1], k + d[2]);
        }
      }
    }
  }
  double count = 0;
  for (char c : held) count += c;
  return count * h * h * h;
}

// The rounded forms against the opening by the ball, numerically: a box, where the two are
// the same, and pieces where concave edges meet convex ones, a tripod's inner corner among
// them. Within 0.5 %, and the chamfered solid below both.
TEST(BuildCubePieceMesh, RoundedFormsNearTheOpening) {
  const std::vector<std::vector<Cube>> pieces = {
      {{0, 0, 0}, {1, 0, 0}},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}},
  };
  for (size_t p = 0; p < pieces.size(); ++p) {
    for (int type : {6, 7}) {
      SCOPED_TRACE("piece " + std::to_string(p) + " type " + std::to_string(type));
      // Cubes of 5, a radius of 0.5: whole multiples of 0.125, and with the gap's 0.05 on
      // both sides of a plane, of 0.1.
      const double size = 5, gap = type == 7 ? 0.05 : 0;
      const double opening = OpeningVolume(pieces[p], size, gap, 0.5, type == 6 ? 0.125 : 0.1);
      const double volume = CheckMesh(BuildCubePieceMesh(pieces[p], type, size, 40)).volume;
      EXPECT_NEAR(volume, opening, 0.005 * opening);
      EXPECT_LT(CheckMesh(BuildCubePieceMesh(pieces[p], type - 4, size, 40)).volume, opening);
    }
  }
}

// A piece that is a box: the closed forms of a box chamfered by an octahedron and rounded by a
// ball, and the rounded facets closing in on the round as the segments grow.
TEST(BuildCubePieceMesh, BoxesMeetTheirClosedForms) {
  const int shapes[][3] = {{1, 1, 1}, {3, 1, 1}, {2, 2, 1}, {2, 3, 2}};
  for (const auto& shape : shapes) {
    std::vector<Cube> cubes;
    for (int x = 0; x < shape[0]; ++x) {
      for (int y = 0; y < shape[1]; ++y) {
        for (int z = 0; z < shape[2]; ++z) cubes.push_back({x, y, z});
      }
    }
    for (int type : {2, 3, 6, 7}) {
      SCOPED_TRACE(std::to_string(shape[0]) + "x" + std::to_string(shape[1]) + "x" +
                   std::to_string(shape[2]) + " type " + std::to_string(type));
      const double size = 8, r = 0.8, inset = r + (type & 1 ? 0.05 : 0);
      const double a = shape[0] * size - 2 * inset, b = shape[1] * size - 2 * inset,
                   c = shape[2] * size - 2 * inset;
      const double faces = a * b * c + 2 * r * (a * b + b * c + c * a);
      if (type < 4) {
        const double exact = faces + 2 * r * r * (a + b + c) + 4.0 / 3 * r * r * r;
        EXPECT_NEAR(CheckMesh(BuildCubePieceMesh(cubes, type, size, 40)).volume, exact,
                    1e-9 * exact);
        continue;
      }
      const double exact = faces + M_PI * r * r * (a + b + c) + 4.0 / 3 * M_PI * r * r * r;
      double last = 0;
      for (int segments : {4, 8, 40, 100}) {
        const double volume = CheckMesh(BuildCubePieceMesh(cubes, type, size, segments)).volume;
        EXPECT_LT(volume, exact);
        EXPECT_GT(volume, last);
        last = volume;
      }
      EXPECT_NEAR(last, exact, 1e-4 * exact);
    }
  }
}

// Every vertex lies on one of the solid's face planes: a multiple of the size, moved by the
// gap for an odd type.
TEST(BuildCubePieceMesh, VerticesOnTheFacePlanes) {
  const std::vector<Cube> cubes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {-1, 0, 0}};
  for (int type : {0, 1}) {
    const double g = type == 1 ? 0.05 : 0;
    for (const Vec3& v : BuildCubePieceMesh(cubes, type, 7, 8).vertices) {
      for (double c : {v.x, v.y, v.z}) {
        const double plane = std::round(c / 7) * 7;
        EXPECT_TRUE(c == plane || c == plane + g || c == plane - g) << c;
      }
    }
  }
}

TEST(CubeMeshFault, TypesThatRoundOneSideAreRefused) {
  for (int type : {4, 5, 8, 9}) {
    std::string why;
    EXPECT_TRUE(CubeMeshFault(type, 10, &why));
    EXPECT_NE(why.find("rounds only the top or the bottom"), std::string::npos) << why;
  }
  EXPECT_FALSE(CubeMeshFault(0, 10, nullptr));
  EXPECT_FALSE(CubeMeshFault(1, 0.2, nullptr));
  EXPECT_TRUE(CubeMeshFault(1, 0.1, nullptr));
  EXPECT_TRUE(CubeMeshFault(0, 0, nullptr));
}

// The 24 turns of the cube, found as the test's own: every signed permutation that keeps
// the hand of the axes.
std::vector<CubeTurn> AllTurns() {
  std::vector<CubeTurn> turns;
  int axes[3] = {0, 1, 2};
  do {
    for (int signs = 0; signs < 8; ++signs) {
      CubeTurn t{};
      for (int a = 0; a < 3; ++a) t[a][axes[a]] = (signs >> a & 1) ? -1 : 1;
      const int det = t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
                      t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
                      t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]);
      if (det == 1) turns.push_back(t);
    }
  } while (std::next_permutation(axes, axes + 3));
  return turns;
}

// Cubes on the bed, and cubes with nothing below them above it.
std::pair<int, int> Footing(std::vector<Cube> cubes) {
  std::sort(cubes.begin(), cubes.end());
  int onBed = 0, overhanging = 0;
  for (const Cube& c : cubes) {
    if (c.z == 0) {
      ++onBed;
    } else if (!std::binary_search(cubes.begin(), cubes.end(), Cube{c.x, c.y, c.z - 1})) {
      ++overhanging;
    }
  }
  return {onBed, overhanging};
}

// No turn of a piece puts more cubes on the bed than its bed turn, nor as many with fewer
// overhanging; and the turned piece keeps its shape, on the bed at z = 0.
TEST(BedTurn, NoTurnGivesMoreFooting) {
  const std::vector<CubeTurn> turns = AllTurns();
  ASSERT_EQ(turns.size(), 24u);
  std::mt19937 random(5);
  for (int trial = 0; trial < 200; ++trial) {
    const std::vector<Cube> cubes = RandomPiece(random, 2 + trial % 10);
    const std::vector<Cube> laid = Turned(cubes, BedTurn(cubes));
    const auto [onBed, overhanging] = Footing(laid);
    EXPECT_EQ(CountOf(laid).pairs, CountOf(cubes).pairs);
    for (const CubeTurn& t : turns) {
      const auto [other, otherOver] = Footing(Turned(cubes, t));
      EXPECT_LE(other, onBed);
      if (other == onBed) {
        EXPECT_GE(otherOver, overhanging);
      }
    }
  }
  // A bar standing upright lies down; a flat piece keeps its bottom down.
  const std::vector<Cube> bar = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
  EXPECT_EQ(Footing(Turned(bar, BedTurn(bar))).first, 3);
  const std::vector<Cube> flat = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  EXPECT_EQ(Turned(flat, BedTurn(flat)), flat);
}

// A solid built from the turned cubes and turned back is the solid of the cubes, vertex for
// vertex, with its triangles still facing out.
TEST(TurnBack, GivesTheSolidOfTheCubesExactly) {
  std::mt19937 random(11);
  auto sortedPoints = [](const Mesh& m) {
    std::vector<std::array<double, 3>> points;
    for (const Vec3& v : m.vertices) points.push_back({v.x, v.y, v.z});
    std::sort(points.begin(), points.end());
    return points;
  };
  for (const CubeTurn& turn : AllTurns()) {
    const std::vector<Cube> cubes = RandomPiece(random, 6);
    Mesh solid = BuildCubePieceMesh(TurnedInPlace(cubes, turn), 1, 12.5, 8);
    TurnBack(solid, turn);
    const Mesh direct = BuildCubePieceMesh(cubes, 1, 12.5, 8);
    EXPECT_EQ(sortedPoints(solid), sortedPoints(direct));
    EXPECT_NEAR(CheckMesh(solid).volume, CheckMesh(direct).volume, 1e-9);
  }
}

}  // namespace

}  // namespace mesh
