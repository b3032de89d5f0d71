#include "mesh/welded_cells.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace mesh {

namespace {

double Height(Point2 p) { return p.x + 10 * p.y; }

// With tol 1/8 the welder's squares are 1 wide: points a little either side of a whole
// coordinate lie in neighbouring squares, and only a look into the neighbour welds them.
TEST(PointWelder, WeldsPointsWithinTolAcrossItsSquares) {
  const double tol = 0.125;
  struct Case {
    std::string name;
    Point2 first, second;
    bool welded;
  } cases[] = {
      {"across a side of lower x", {2.95, 5.5}, {3.05, 5.5}, true},
      {"across a side of higher x", {3.05, 5.5}, {2.95, 5.5}, true},
      {"across a side of lower y", {5.5, 2.95}, {5.5, 3.05}, true},
      {"across a side of higher y", {5.5, 3.05}, {5.5, 2.95}, true},
      {"across a corner, from below", {2.95, 2.95}, {3.05, 3.05}, true},
      {"across a corner, from above", {3.05, 3.05}, {2.95, 2.95}, true},
      {"across a corner, the other diagonal", {3.05, 2.95}, {2.95, 3.05}, true},
      {"across zero", {-0.05, -0.05}, {0.05, 0.05}, true},
      {"in one square", {1.4, 1.4}, {1.45, 1.35}, true},
      {"exactly tol apart", {1.5, 1.5}, {1.625, 1.625}, true},
      {"just over tol apart in x", {1.5, 1.5}, {1.626, 1.5}, false},
      {"just over tol apart in y, across a side", {4.1, 2.94}, {4.1, 3.07}, false},
      {"near in x, far in y", {3.05, 5.5}, {3.05, 5.8}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh;
    PointWelder welder(mesh, Height, tol);
    const uint32_t a = welder.Add(c.first);
    const uint32_t b = welder.Add(c.second);
    EXPECT_EQ(a == b, c.welded);
    EXPECT_EQ(mesh.vertices.size(), c.welded ? 1u : 2u);
    // A vertex stands where its first point was, at that point's height.
    EXPECT_EQ(mesh.vertices[a].x, c.first.x);
    EXPECT_EQ(mesh.vertices[a].y, c.first.y);
    EXPECT_EQ(mesh.vertices[a].z, Height(c.first));
    if (!c.welded) {
      EXPECT_EQ(mesh.vertices[b].z, Height(c.second));
    }
  }
}

// Twice the signed area of a triangle in plan.
double Turn(const Mesh& mesh, const Triangle& t) {
  const Vec3 a = mesh.vertices[t[0]], b = mesh.vertices[t[1]], c = mesh.vertices[t[2]];
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

struct Fanned {
  Mesh mesh;
  std::vector<uint32_t> ids;
  size_t cellVertices = 0;
};

Fanned Fan(const std::vector<Point2>& cell, double tol) {
  Fanned f;
  PointWelder welder(f.mesh, Height, tol);
  for (Point2 p : cell) f.ids.push_back(welder.Add(p));
  f.cellVertices = f.mesh.vertices.size();
  FanConvexCell(f.mesh, welder, f.ids, tol);
  return f;
}

// A fanned cell: triangles turned counter-clockwise, each of some area, their areas adding
// up to the cell's, and the cell's own sides each the edge of one triangle, in the cell's
// direction (so that the cells beside it meet it edge to edge); every other edge in two
// triangles, in opposite directions.
TEST(FanConvexCell, CoversTheCellWithTurnedTriangles) {
  const double tol = 1e-9;
  struct Case {
    std::string name;
    std::vector<Point2> cell;
    size_t triangles, added;  // triangles made, points added for the centroid
  } cases[] = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2, 0},
      {"hexagon", {{1, 0}, {2, 0}, {3, 1}, {2, 2}, {1, 2}, {0, 1}}, 4, 0},
      // The first corner's next corner lies on its side: a fan from the first corner would
      // hold a triangle of no area.
      {"a point on the first side", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 5, 1},
      {"a point on the last side", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, 5, 1},
      {"points on two sides", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}}, 6, 1},
      {"a point off the side by tol", {{0, 0}, {1, -0.5e-9}, {2, 0}, {1, 1}}, 4, 1},
      {"thin but not a sliver", {{0, 0}, {1, 0}, {0, 1e-5}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Fanned f = Fan(c.cell, tol);
    EXPECT_EQ(f.mesh.triangles.size(), c.triangles);
    EXPECT_EQ(f.mesh.vertices.size() - f.cellVertices, c.added);
    double cellArea = 0;
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t i = 0; i < f.ids.size(); ++i) {
      const Point2 a = c.cell[i], b = c.cell[(i + 1) % c.cell.size()];
      cellArea += a.x * b.y - a.y * b.x;
      edges[{f.ids[(i + 1) % f.ids.size()], f.ids[i]}] += 1;  // the cell beside it
    }
    double area = 0;
    for (const Triangle& t : f.mesh.triangles) {
      EXPECT_GT(Turn(f.mesh, t), 1e-12);
      area += Turn(f.mesh, t);
      for (int i = 0; i < 3; ++i) edges[{t[i], t[(i + 1) % 3]}] += 1;
    }
    EXPECT_NEAR(area, cellArea, 1e-12);
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      EXPECT_TRUE(count == 1 && back != edges.end() && back->second == 1)
          << "edge " << edge.first << "-" << edge.second << " used " << count << " times";
    }
    // The centroid stands in the cell's plane.
    for (size_t v = f.cellVertices; v < f.mesh.vertices.size(); ++v) {
      const Vec3 p = f.mesh.vertices[v];
      EXPECT_DOUBLE_EQ(p.z, Height({p.x, p.y}));
    }
  }
}

// Cells left between points that were welded together have (almost) no area: they add
// nothing, not even their centroid.
TEST(FanConvexCell, SliversAddNothing) {
  const double tol = 1e-6;
  const std::vector<std::vector<Point2>> slivers = {
      {{0, 0}, {1, 0}, {0.5, 1e-13}},
      {{0, 0}, {1, 0}, {2, 0}},
      {{0, 0}, {1, 0}, {1, 1e-13}, {0, 1e-13}},
  };
  for (const std::vector<Point2>& cell : slivers) {
    const Fanned f = Fan(cell, tol);
    EXPECT_TRUE(f.mesh.triangles.empty());
    EXPECT_EQ(f.mesh.vertices.size(), f.cellVertices);
  }
}

}  // namespace

}  // namespace mesh
