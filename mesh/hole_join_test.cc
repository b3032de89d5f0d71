#include "mesh/hole_join.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mesh {

namespace {

using Outlines = std::vector<std::vector<uint32_t>>;

// The join as a plain scan, the reference the indexed one must equal cut for cut: for each
// hole, every edge of every outline joined so far, then every corner of the outline met.
double Turn(Point2 a, Point2 b, Point2 c) { return Cross(b - a, c - a); }

bool ScanLocallyInside(const std::vector<Point2>& corners, const std::vector<uint32_t>& outline,
                       size_t i, Point2 m) {
  const size_t n = outline.size();
  const Point2 a = corners[outline[(i + n - 1) % n]], p = corners[outline[i]],
               b = corners[outline[(i + 1) % n]];
  if (Turn(a, p, b) > 0) return Turn(p, b, m) >= 0 && Turn(p, m, a) >= 0;
  return Turn(p, a, m) <= 0 || Turn(p, m, b) <= 0;
}

bool ScanBridge(const std::vector<Point2>& corners, const Outlines& outlines, Point2 m,
                size_t& outlineAt, size_t& cornerAt) {
  double qx = std::numeric_limits<double>::infinity();
  bool found = false;
  for (size_t k = 0; k < outlines.size(); ++k) {
    const std::vector<uint32_t>& outline = outlines[k];
    for (size_t i = 0; i < outline.size(); ++i) {
      const size_t j = (i + 1) % outline.size();
      const Point2 a = corners[outline[i]], b = corners[outline[j]];
      if (!(a.y <= m.y && m.y <= b.y && a.y < b.y)) continue;
      const double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x < m.x || x >= qx) continue;
      qx = x;
      outlineAt = k;
      cornerAt = a.x > b.x ? i : j;
      found = true;
    }
  }
  if (!found) return false;
  const std::vector<uint32_t>& outline = outlines[outlineAt];
  const Point2 p = corners[outline[cornerAt]];
  const Point2 q{qx, m.y};
  const Point2 t0 = m, t1 = p.y < m.y ? p : q, t2 = p.y < m.y ? q : p;
  double tanMin = std::numeric_limits<double>::infinity();
  size_t best = cornerAt;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Point2 c = corners[outline[i]];
    if (c.x < m.x || c.x > p.x || c.x == m.x) continue;
    if (Turn(t0, t1, c) < 0 || Turn(t1, t2, c) < 0 || Turn(t2, t0, c) < 0) continue;
    const double tan = std::fabs(m.y - c.y) / (c.x - m.x);
    if (!ScanLocallyInside(corners, outline, i, m)) continue;
    const Point2 b = corners[outline[best]];
    const bool same = c.x == b.x && c.y == b.y;
    if (tan < tanMin || (tan == tanMin && (c.x < b.x || (same && i != best)))) {
      best = i;
      tanMin = tan;
    }
  }
  cornerAt = best;
  return true;
}

Outlines ScanJoin(const std::vector<Point2>& corners, const Outlines& outlines) {
  Outlines merged, holes;
  for (const std::vector<uint32_t>& outline : outlines) {
    if (outline.size() < 3) continue;
    double area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
      const Point2 a = corners[outline[i]], b = corners[outline[(i + 1) % outline.size()]];
      area += a.x * b.y - a.y * b.x;
    }
    (area / 2 > 0 ? merged : holes).push_back(outline);
  }
  for (std::vector<uint32_t>& hole : holes) {
    size_t right = 0;
    for (size_t i = 1; i < hole.size(); ++i) {
      const Point2 c = corners[hole[i]], r = corners[hole[right]];
      if (c.x > r.x || (c.x == r.x && c.y < r.y)) right = i;
    }
    std::rotate(hole.begin(), hole.begin() + static_cast<std::ptrdiff_t>(right), hole.end());
  }
  std::sort(holes.begin(), holes.end(),
            [&](const auto& a, const auto& b) { return corners[a[0]].x > corners[b[0]].x; });
  for (const std::vector<uint32_t>& hole : holes) {
    size_t k = 0, i = 0;
    if (!ScanBridge(corners, merged, corners[hole[0]], k, i)) continue;
    std::vector<uint32_t>& outline = merged[k];
    std::vector<uint32_t> joined(outline.begin(),
                                 outline.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    joined.insert(joined.end(), hole.begin(), hole.end());
    joined.push_back(hole[0]);
    joined.insert(joined.end(), outline.begin() + static_cast<std::ptrdiff_t>(i), outline.end());
    outline = std::move(joined);
  }
  return merged;
}

// Shapes on a small grid, counter-clockwise: corners share lines with each other's and with
// those of the shapes beside them, so that rays pass through corners and meet edges at the
// same place, and cuts tie.
const std::vector<std::vector<Point2>> kShapes = {
    {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}},                  // L
    {{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}},  // U, open upwards
    {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 3}, {6, 3}, {6, 5}, {2, 5}, {2, 6}, {0, 6}},  // E
    {{3, 0}, {6, 3}, {3, 6}, {0, 3}},                                                  // diamond
    {{0, 0}, {6, 0}, {0, 5}},                                                          // wedge
    {{0, 0}, {6, 3}, {0, 6}, {2, 3}},                                                  // arrow
    {{6, 0}, {6, 6}, {0, 6}, {4, 4}},                                                  // dart
};

struct Face {
  std::vector<Point2> corners;
  Outlines outlines;

  // Adds the points, moved and scaled, as an outline: counter-clockwise, or clockwise for a
  // hole, starting at the given corner.
  void Add(const std::vector<Point2>& shape, Point2 at, double scale, bool hole, size_t start) {
    std::vector<uint32_t>& outline = outlines.emplace_back();
    for (size_t i = 0; i < shape.size(); ++i) {
      const Point2 p = shape[(start + i) % shape.size()];
      outline.push_back(static_cast<uint32_t>(corners.size()));
      corners.push_back({(at.x + p.x) * scale, (at.y + p.y) * scale});
    }
    if (hole) std::reverse(outline.begin(), outline.end());
  }
};

std::vector<Point2> Box(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

// A face or two of shapes in the cells of a grid: holes, some mirrored, some holding an island
// with a hole of its own, and some cells left empty.
Face RandomFace(std::mt19937& random) {
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  // Whole units, or a step that coordinates and crossings cannot hold exactly.
  const double scale = pick(2) == 0 ? 1 : 0.3;
  const uint32_t columns = 1 + pick(6), rows = 1 + pick(6), faces = 1 + pick(2);
  Face face;
  for (uint32_t f = 0; f < faces; ++f) {
    const double left = f * (10.0 * columns + 5);
    face.Add(Box(10.0 * columns + 2, 10.0 * rows + 2), {left - 1, -1}, scale, false, pick(4));
    for (uint32_t r = 0; r < rows; ++r) {
      for (uint32_t c = 0; c < columns; ++c) {
        const Point2 cell{left + 10.0 * c + pick(3), 10.0 * r + pick(3)};
        const uint32_t kind = pick(static_cast<uint32_t>(kShapes.size()) + 3);
        if (kind < kShapes.size()) {
          std::vector<Point2> shape = kShapes[kind];
          if (pick(2) == 0) {  // mirrored, and so turned round again
            for (Point2& p : shape) p.x = 6 - p.x;
            std::reverse(shape.begin(), shape.end());
          }
          face.Add(shape, cell, scale, true, pick(static_cast<uint32_t>(shape.size())));
        } else if (kind == kShapes.size()) {
          face.Add(Box(7, 7), cell, scale, true, pick(4));
          face.Add(Box(5, 5), {cell.x + 1, cell.y + 1}, scale, false, pick(4));
          face.Add(Box(1 + pick(3), 1 + pick(3)), {cell.x + 2, cell.y + 2}, scale, true, 0);
        } else if (kind == kShapes.size() + 1) {
          face.Add(Box(1 + pick(6), 1 + pick(6)), cell, scale, true, pick(4));
        }
      }
    }
  }
  return face;
}

TEST(JoinHoles, MakesTheCutsOfAPlainScan) {
  std::mt19937 random(31);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Face face = RandomFace(random);
    ASSERT_EQ(JoinHoles(face.corners, face.outlines), ScanJoin(face.corners, face.outlines));
  }
}

// Long rows and columns of tiles of holes, each tile cut into the one joined before it, so that
// joins nest inside joins hundreds deep; in the tile of a bar with small holes left of it, the
// holes are cut to the same corner of the bar, whose copies tie. Outlines of no area are mixed
// in.
TEST(JoinHoles, MakesTheCutsOfAPlainScanInLongRuns) {
  struct Shape {
    std::vector<Point2> corners;
    Point2 at;
  };
  const std::vector<Shape> bar = {
      {Box(2, 8), {6, 0}}, {Box(2, 1), {1, 0}}, {Box(2, 1), {1, 3}}, {Box(2, 1), {2, 6}}};
  struct Case {
    std::string name;
    int columns, rows;
    std::vector<Shape> tile;
  } cases[] = {
      {"row of squares", 400, 1, {{Box(2, 2), {0, 0}}}},
      {"row of Es", 150, 1, {{kShapes[2], {0, 0}}}},
      {"column of darts", 1, 150, {{kShapes[6], {0, 0}}}},
      {"block of arrows", 30, 12, {{kShapes[5], {0, 0}}}},
      {"row of bars", 200, 1, bar},
      {"block of bars", 20, 10, bar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Face face;
    face.Add(Box(10.0 * c.columns + 2, 10.0 * c.rows + 2), {-1, -1}, 1, false, 0);
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < c.columns; ++col) {
        for (const Shape& shape : c.tile) {
          face.Add(shape.corners, {10.0 * col + shape.at.x, 10.0 * r + shape.at.y}, 1, true, 0);
        }
        if (col % 7 == 3) face.outlines.push_back({face.outlines.back()[0]});
      }
    }
    ASSERT_EQ(JoinHoles(face.corners, face.outlines), ScanJoin(face.corners, face.outlines));
  }
}

// Outlines that break every rule, crossing and overlapping each other with corners in common:
// the cuts are nonsense, but still those of the scan, since the index must lose no edge or
// corner whatever the outlines.
TEST(JoinHoles, MakesTheCutsOfAPlainScanOnCrossedOutlines) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Face face;
    const auto count = 2 + random() % 8;
    for (unsigned o = 0; o < count; ++o) {
      std::vector<Point2> shape(3 + random() % 6);
      for (Point2& p : shape) {
        p = {static_cast<double>(random() % 9), static_cast<double>(random() % 9)};
      }
      face.Add(shape, {0, 0}, 1, false, 0);
    }
    ASSERT_EQ(JoinHoles(face.corners, face.outlines), ScanJoin(face.corners, face.outlines));
  }
}

}  // namespace

}  // namespace mesh
