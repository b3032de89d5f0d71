#include "mesh/polygon_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

double Area(const std::vector<Point2>& p, const Triangle& t) {
  const Point2 a = p[t[0]], b = p[t[1]], c = p[t[2]];
  return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

double PolygonArea(const std::vector<Point2>& p) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point2 a = p[i], b = p[(i + 1) % p.size()];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum / 2;
}

struct PolygonCase {
  std::string name;
  std::vector<Point2> corners;  // counter-clockwise
};

// Filled polygons: n - 2 triangles, each counter-clockwise with area, covering the polygon
// exactly (their areas add up and none is turned over, so none overlaps another).
// A comb of many teeth on a bar, counter-clockwise: four corners a tooth.
PolygonCase Comb(int teeth) {
  PolygonCase c{"comb of " + std::to_string(teeth), {{0, 0}, {2.0 * teeth - 1, 0}}};
  for (int t = teeth - 1; t >= 0; --t) {
    const double x = 2.0 * t;
    c.corners.push_back({x + 1, 10});
    c.corners.push_back({x, 10});
    if (t > 0) {
      c.corners.push_back({x, 1});
      c.corners.push_back({x - 1, 1});
    }
  }
  return c;
}

TEST(FillPolygon, CoversThePolygonWithTurnedTriangles) {
  const std::vector<PolygonCase> cases = {
      Comb(500),
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"u", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
      // Corners on one line: the middle ones must not end up in flat triangles.
      {"straight runs", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}},
      // A comb, whose ears are all at the teeth.
      {"comb",
       {{0, 0}, {7, 0}, {7, 3}, {6, 3}, {6, 1}, {5, 1}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
        {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
      // Touching itself at (2, 2): the outline of cells that meet only at a corner.
      {"pinched",
       {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {0, 3}}},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Triangle> triangles;
    FillPolygon(c.corners, triangles);
    ASSERT_EQ(triangles.size(), c.corners.size() - 2);
    double total = 0;
    for (const Triangle& t : triangles) {
      EXPECT_GT(Area(c.corners, t), 1e-9);
      total += Area(c.corners, t);
    }
    EXPECT_NEAR(total, PolygonArea(c.corners), 1e-12);
  }
}

}  // namespace
