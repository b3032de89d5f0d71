#include "mesh/openscad_arcs.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

using mesh::OffsetQuarterSteps;
using mesh::QuarterCosines;
using mesh::QuarterSegments;
using mesh::SmoothCornerSegments;
using mesh::Turn;

// The facet counts side by side. `offset` is what OpenSCAD's offset(r = 2, $fn = n) makes of
// a square's corner, counted in its SVG export; the tray follows it for every n. The
// diamond's smooth corners take n / 4 with halves rounded down, and so part from it at the
// halves that OpenSCAD rounds up (here 14, 70, 74, 86, 90 and 98; it rounds 6, 10, 18,
// 22, 26, 30, 66 and 78 down). The rounded edges of the pieces take a
// quarter of OpenSCAD's circle, rounded up.
TEST(OpenscadArcs, FacetCountsSideBySide) {
  struct Case {
    int n;
    int64_t offset;
    int32_t smooth, quarter;
  } cases[] = {
      {3, 1, 1, 1},     {4, 1, 1, 1},     {5, 1, 1, 2},     {6, 1, 1, 2},     {7, 2, 2, 2},
      {9, 2, 2, 3},     {10, 2, 2, 3},    {11, 3, 3, 3},    {13, 3, 3, 4},    {14, 4, 3, 4},
      {15, 4, 4, 4},    {18, 4, 4, 5},    {22, 5, 5, 6},    {26, 6, 6, 7},    {30, 7, 7, 8},
      {40, 10, 10, 10}, {66, 16, 16, 17}, {70, 18, 17, 18}, {74, 19, 18, 19}, {78, 19, 19, 20},
      {82, 20, 20, 21}, {86, 22, 21, 22}, {90, 23, 22, 23}, {98, 25, 24, 25}, {100, 25, 25, 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OffsetQuarterSteps(2, c.n), c.offset) << "$fn = " << c.n;
    EXPECT_EQ(OffsetQuarterSteps(0.37, c.n), c.offset) << "$fn = " << c.n << ", r = 0.37";
    EXPECT_EQ(SmoothCornerSegments(c.n), c.smooth) << "$fn = " << c.n;
    EXPECT_EQ(QuarterSegments(c.n), c.quarter) << "$fn = " << c.n;
  }
  EXPECT_EQ(SmoothCornerSegments(1), 1);
  EXPECT_EQ(QuarterSegments(1), 1);
  EXPECT_EQ(QuarterSegments(41), 11);
}

// The angles: exact on the axes, the others the circle's, whichever way round i counts.
TEST(OpenscadArcs, TurnsExactAtQuarters) {
  for (int n : {4, 8, 12, 40}) {
    EXPECT_EQ(Turn(0, n).x, 1);
    EXPECT_EQ(Turn(n / 4, n).x, 0);
    EXPECT_EQ(Turn(n / 4, n).y, 1);
    EXPECT_EQ(Turn(n / 2, n).y, 0);
    EXPECT_EQ(Turn(-n / 4, n).y, -1);
    EXPECT_EQ(Turn(3 * n + 1, n).x, Turn(1, n).x);
  }
  EXPECT_NEAR(Turn(1, 6).x, 0.5, 1e-15);
  EXPECT_NEAR(Turn(-1, 6).y, -std::sqrt(3) / 2, 1e-15);

  for (int q : {1, 2, 7, 10}) {
    const std::vector<double> c = QuarterCosines(q);
    ASSERT_EQ(c.size(), static_cast<size_t>(q) + 1);
    EXPECT_EQ(c.front(), 1);
    EXPECT_EQ(c.back(), 0);
    for (int i = 0; i <= q; ++i) {
      EXPECT_NEAR(c[i], std::cos(std::numbers::pi / 2 * i / q), 1e-15) << q << " " << i;
    }
  }
}

}  // namespace
