#include "mesh/polygon_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace mesh {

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
       {{0, 0},
        {7, 0},
        {7, 3},
        {6, 3},
        {6, 1},
        {5, 1},
        {5, 3},
        {4, 3},
        {4, 1},
        {3, 1},
        {3, 3},
        {2, 3},
        {2, 1},
        {1, 1},
        {1, 3},
        {0, 3}}},
      // Touching itself at (2, 2): the outline of cells that meet only at a corner.
      {"pinched", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {0, 3}}},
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

// A face of several outlines and what its fill must be: every triangle turned and of some
// area, n + 2 h - 2 p of them, their areas adding up to the face's, and every edge of an
// outline in one triangle, along it, every other edge in two, in opposite directions (so the
// triangles meet edge to edge, and none overlaps another).
void ExpectFilledFace(const std::vector<Point2>& corners,
                      const std::vector<std::vector<uint32_t>>& outlines) {
  std::vector<Triangle> triangles;
  FillPolygonWithHoles(corners, outlines, triangles);
  size_t n = 0, holes = 0, outers = 0;
  double area = 0;
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (const auto& outline : outlines) {
    std::vector<Point2> points;
    for (uint32_t c : outline) points.push_back(corners[c]);
    const double a = PolygonArea(points);
    area += a;
    (a > 0 ? outers : holes) += 1;
    n += outline.size();
    for (size_t i = 0; i < outline.size(); ++i) {
      edges[{outline[(i + 1) % outline.size()], outline[i]}] += 1;
    }
  }
  EXPECT_EQ(triangles.size(), n + 2 * holes - 2 * outers);
  double total = 0;
  for (const Triangle& t : triangles) {
    EXPECT_GT(Area(corners, t), 1e-9);
    total += Area(corners, t);
    for (int i = 0; i < 3; ++i) edges[{t[i], t[(i + 1) % 3]}] += 1;
  }
  EXPECT_NEAR(total, area, 1e-9 * std::max(1.0, area));
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    ASSERT_TRUE(count == 1 && back != edges.end() && back->second == 1)
        << "edge " << edge.first << "-" << edge.second << " used " << count << " times";
  }
}

// Adds the rectangle's corners and returns its outline: counter-clockwise, or clockwise for a
// hole.
std::vector<uint32_t> Rectangle(std::vector<Point2>& corners, double x0, double y0, double x1,
                                double y1, bool hole) {
  const auto first = static_cast<uint32_t>(corners.size());
  corners.insert(corners.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  if (hole) return {first, first + 3, first + 2, first + 1};
  return {first, first + 1, first + 2, first + 3};
}

TEST(FillPolygonWithHoles, FacesOfSeveralOutlines) {
  struct Case {
    std::string name;
    std::vector<std::array<double, 5>> rectangles;  // x0, y0, x1, y1, hole
  } cases[] = {
      {"one hole", {{0, 0, 10, 10, 0}, {3, 3, 6, 6, 1}}},
      // Corners of both holes on the lines of the outer outline's corners and each other's:
      // every cut runs along a line full of corners.
      {"holes in a row", {{0, 0, 10, 4, 0}, {1, 1, 3, 3, 1}, {4, 1, 6, 3, 1}, {7, 1, 9, 3, 1}}},
      {"holes in a column", {{0, 0, 4, 10, 0}, {1, 1, 3, 3, 1}, {1, 4, 3, 6, 1}, {1, 7, 3, 9, 1}}},
      {"staggered", {{0, 0, 10, 10, 0}, {1, 1, 4, 4, 1}, {5, 4, 8, 6, 1}, {2, 6, 4, 9, 1}}},
      // An island with a hole of its own in the hole of the outer square, and a second face.
      {"nested",
       {{0, 0, 20, 20, 0},
        {2, 2, 18, 18, 1},
        {4, 4, 16, 16, 0},
        {6, 6, 8, 8, 1},
        {10, 6, 14, 14, 1},
        {30, 0, 31, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point2> corners;
    std::vector<std::vector<uint32_t>> outlines;
    for (const auto& r : c.rectangles) {
      outlines.push_back(Rectangle(corners, r[0], r[1], r[2], r[3], r[4] != 0));
    }
    ExpectFilledFace(corners, outlines);
  }
  // A U around a hole that the U's own notch overhangs from the right: a cut straight to the
  // right would cross the notch.
  std::vector<Point2> corners = {{0, 0}, {10, 0}, {10, 10}, {4, 10},
                                 {4, 5}, {3, 5},  {3, 10},  {0, 10}};
  std::vector<std::vector<uint32_t>> outlines = {{0, 1, 2, 3, 4, 5, 6, 7}};
  outlines.push_back(Rectangle(corners, 1, 6, 2, 8, true));
  SCOPED_TRACE("hole beside a notch");
  ExpectFilledFace(corners, outlines);
}

// Outlines of fewer than three corners (a glyph's stray contour, say) bound nothing: the fill
// is the one without them.
TEST(FillPolygonWithHoles, PassesOverOutlinesOfNoArea) {
  std::vector<Point2> corners;
  std::vector<std::vector<uint32_t>> outlines = {Rectangle(corners, 0, 0, 10, 10, false),
                                                 Rectangle(corners, 3, 3, 6, 6, true)};
  std::vector<Triangle> expected;
  FillPolygonWithHoles(corners, outlines, expected);
  corners.insert(corners.end(), {{8, 8}, {8, 9}, {1, 1}});
  outlines.insert(outlines.begin() + 1, {{}, {8}, {8, 9}, {9, 8}, {10}});
  std::vector<Triangle> triangles;
  FillPolygonWithHoles(corners, outlines, triangles);
  EXPECT_EQ(triangles, expected);
}

TEST(FillPolygonWithHoles, RandomHolesOnAGrid) {
  // Holes of whole units at least one apart in a square, so that their corners share lines
  // with each other's and the square's in every way.
  std::mt19937 random(12);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<Point2> corners;
    std::vector<std::vector<uint32_t>> outlines = {Rectangle(corners, 0, 0, 12, 12, false)};
    std::vector<std::array<int, 4>> placed;
    const int tries = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < tries; ++i) {
      const int x0 = 1 + static_cast<int>(random() % 10), y0 = 1 + static_cast<int>(random() % 10);
      const int x1 = x0 + 1 + static_cast<int>(random() % 3),
                y1 = y0 + 1 + static_cast<int>(random() % 3);
      if (x1 > 11 || y1 > 11) continue;
      bool clear = true;
      for (const auto& p : placed) {
        if (x0 <= p[2] && p[0] <= x1 && y0 <= p[3] && p[1] <= y1) clear = false;
      }
      if (!clear) continue;
      placed.push_back({x0, y0, x1, y1});
      outlines.push_back(Rectangle(corners, x0, y0, x1, y1, true));
    }
    ExpectFilledFace(corners, outlines);
  }
}

}  // namespace

}  // namespace mesh
