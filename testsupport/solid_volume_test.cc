#include "testsupport/solid_volume.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/piece_measure.h"
#include "testsupport/polytope_volume.h"

namespace testsupport {

namespace {

using std::numbers::pi;
const double Root2 = std::sqrt(2.0);

TEST(ConvexPolytopeVolume, KnownSolids) {
  std::vector<HalfSpace> box = {{{1, 0, 0}, 2},  {{-1, 0, 0}, 0}, {{0, 1, 0}, 3},
                                {{0, -1, 0}, 0}, {{0, 0, 1}, 4},  {{0, 0, -1}, 0}};
  EXPECT_NEAR(ConvexPolytopeVolume(box), 24, 1e-9);
  std::vector<HalfSpace> corner = {
      {{-1, 0, 0}, 0}, {{0, -1, 0}, 0}, {{0, 0, -1}, 0}, {{1, 1, 1}, 1}};
  EXPECT_NEAR(ConvexPolytopeVolume(corner), 1.0 / 6, 1e-12);
  // A plane that only touches the box along an edge, and one given twice.
  box.push_back({{1, 1, 0}, 5});
  box.push_back({{2, 0, 0}, 4});
  EXPECT_NEAR(ConvexPolytopeVolume(box), 24, 1e-9);
  std::vector<HalfSpace> empty = {{{1, 0, 0}, 0},  {{-1, 0, 0}, -1}, {{0, 1, 0}, 1},
                                  {{0, -1, 0}, 1}, {{0, 0, 1}, 1},   {{0, 0, -1}, 1}};
  EXPECT_EQ(ConvexPolytopeVolume(empty), 0);
}

// The corner pieces of the rounding at 8 facets, where the polygon's sides are few enough to
// integrate by hand, and at 4, where the cylinder's square lies exactly on the chamfer.
TEST(RoundingVolume, CornerPieces) {
  EXPECT_NEAR(EdgeSliverArea(8), (Root2 - 1) / 2, 1e-12);
  EXPECT_NEAR(EdgeSliverArea(4), 0, 1e-12);
  // Inner corner, per unit depth w below the level: the two slivers of depth o(w) to s = 1 - w
  // (o the octagon's edge) overlap in a square of side s - o and run on by s past the
  // corner, which adds s^2 - o^2. With c = 1 - 1/sqrt(2), the octagon corner at (c, c):
  // o = c s / (1 - c) for w >= c, o = 1 - (1 + sqrt(2)) w below.
  double c = 1 - 1 / Root2, m = 1 + Root2;
  double inner =
      std::pow(1 - c, 3) / 3 - c * c * (1 - c) / 3 + (m - 1) * c * c - (m * m - 1) * c * c * c / 3;
  EXPECT_NEAR(InnerCornerExtra(8), inner, 1e-12);
  // The outer corner's piece of the sphere lies within the round ball's part outside the
  // body: the ball's eighth beyond the corner tetrahedron, pi/6 - 1/6, and half of each of
  // the three caps that the chamfers cut off, of height 1 - 1/sqrt(2).
  double h = 1 - 1 / Root2, cap = pi * h * h * (3 - h) / 3;
  double outer = OuterCornerExtra(8);
  EXPECT_GT(outer, 0);
  EXPECT_LT(outer, pi / 6 - 1.0 / 6 + 1.5 * cap);
}

// The closed form of the chamfered body against the box cut by its 12 edge chamfers and 8
// corner planes, which is convex for a rectangle.
TEST(ChamferedVolume, RectangleAgainstCutBox) {
  double x = 20, y = 10, z = 5, er = 1;
  std::vector<HalfSpace> cut;
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      for (int sz : {-1, 1}) {
        // Centred box: |X| <= x/2 and so on; each chamfer or corner plane is the sum of the
        // faces it cuts between, er in from each.
        cut.push_back({{sx * 1.0, sy * 1.0, 0}, x / 2 + y / 2 - er});
        cut.push_back({{sx * 1.0, 0, sz * 1.0}, x / 2 + z / 2 - er});
        cut.push_back({{0, sy * 1.0, sz * 1.0}, y / 2 + z / 2 - er});
        cut.push_back({{sx * 1.0, sy * 1.0, sz * 1.0}, x / 2 + y / 2 + z / 2 - 2 * er});
      }
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign : {-1, 1}) {
      HalfSpace face{{0, 0, 0}, std::array<double, 3>{x, y, z}[axis] / 2};
      face.normal[axis] = sign;
      cut.push_back(face);
    }
  }
  OutlineMeasure cells = {2, 6, 4, 0};
  EXPECT_NEAR(ChamferedVolume(ScaledOutline(cells, 10, 0), z, er), ConvexPolytopeVolume(cut), 1e-9);
}

TEST(MeasurePieces, Outlines) {
  struct Case {
    const char* what;
    CellRows drawing;
    std::vector<OutlineMeasure> pieces;
  } cases[] = {
      {"one cell", {{1}}, {{1, 4, 4, 0}}},
      {"L", {{1, 0}, {1, 1}}, {{3, 8, 5, 1}}},
      {"T", {{1, 1, 1}, {0, 1, 0}}, {{4, 10, 6, 2}}},
      {"ring around an empty cell, filled", {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}}, {{9, 12, 4, 0}}},
      {"ring around another value: two pieces, the outer one filled",
       {{1, 1, 1}, {1, 2, 1}, {1, 1, 1}},
       {{9, 12, 4, 0}, {1, 4, 4, 0}}},
      {"hole open to the outside at a corner: not filled, two corners at one point",
       {{1, 1, 0}, {1, 0, 1}, {1, 1, 1}},
       {{7, 16, 7, 3}}},
      {"same value touching at a corner: two pieces",
       {{1, 0}, {0, 1}},
       {{1, 4, 4, 0}, {1, 4, 4, 0}}},
      {"negative values are pieces too", {{-1, 3}}, {{1, 4, 4, 0}, {1, 4, 4, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<OutlineMeasure> got = MeasurePieces(c.drawing);
    ASSERT_EQ(got.size(), c.pieces.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].area, c.pieces[i].area) << c.what;
      EXPECT_EQ(got[i].perimeter, c.pieces[i].perimeter) << c.what;
      EXPECT_EQ(got[i].convex, c.pieces[i].convex) << c.what;
      EXPECT_EQ(got[i].concave, c.pieces[i].concave) << c.what;
    }
  }
  EXPECT_EQ(CountGroups({{1, 0}, {0, 1}}, 1), 2);
  EXPECT_EQ(CountGroups({{1, 2}, {1, 1}}, 1), 1);
}

// Moving a rectilinear outline inward: the L of three cells of side 10 by 1 has the corners
// (1,1), (9,1)... worked out from its six moved vertices by the shoelace formula.
TEST(ScaledOutline, InsetL) {
  Outline l = ScaledOutline({3, 8, 5, 1}, 10, 1);
  // Vertices (1,19), (9,19), (9,9), (19,9), (19,1), (1,1).
  double shoelace = 0;
  double xs[] = {1, 9, 9, 19, 19, 1}, ys[] = {19, 19, 9, 9, 1, 1};
  for (int i = 0; i < 6; ++i) shoelace += xs[i] * ys[(i + 1) % 6] - xs[(i + 1) % 6] * ys[i];
  EXPECT_NEAR(l.area, std::fabs(shoelace) / 2, 1e-12);
  EXPECT_NEAR(l.perimeter, 8 + 10 + 10 + 8 + 18 + 18, 1e-12);
}

}  // namespace

}  // namespace testsupport
