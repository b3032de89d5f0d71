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
      const Mesh mesh = BuildCubePieceMesh(cubes, type, size);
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

// Every vertex lies on one of the solid's face planes: a multiple of the size, moved by the
// gap for an odd type.
TEST(BuildCubePieceMesh, VerticesOnTheFacePlanes) {
  const std::vector<Cube> cubes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {-1, 0, 0}};
  for (int type : {0, 1}) {
    const double g = type == 1 ? 0.05 : 0;
    for (const Vec3& v : BuildCubePieceMesh(cubes, type, 7).vertices) {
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
    Mesh solid = BuildCubePieceMesh(TurnedInPlace(cubes, turn), 1, 12.5);
    TurnBack(solid, turn);
    const Mesh direct = BuildCubePieceMesh(cubes, 1, 12.5);
    EXPECT_EQ(sortedPoints(solid), sortedPoints(direct));
    EXPECT_NEAR(CheckMesh(solid).volume, CheckMesh(direct).volume, 1e-9);
  }
}

}  // namespace

}  // namespace mesh
