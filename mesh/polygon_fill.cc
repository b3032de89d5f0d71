#include "mesh/polygon_fill.h"

#include <algorithm>
#include <cmath>

#include "mesh/hole_join.h"

namespace mesh {

namespace {

// Positive when a, b, c turn counter-clockwise.
double Cross(Point2 a, Point2 b, Point2 c) { return mesh::Cross(b - a, c - a); }

bool Same(Point2 a, Point2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void FillPolygon(const std::vector<Point2>& corners, std::vector<Triangle>& triangles) {
  const auto n = static_cast<uint32_t>(corners.size());
  if (n < 3) return;
  // Turns smaller than this count as straight: the corners of a piece lie on a grid of a
  // few sizes, so true turns are far larger than the rounding of their coordinates.
  double extent = 0;
  for (const Point2& p : corners) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  const double eps = 1e-12 * std::max(extent * extent, 1e-300);

  std::vector<uint32_t> prev(n), next(n);
  for (uint32_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto convex = [&](uint32_t v) {
    return Cross(corners[prev[v]], corners[v], corners[next[v]]) > eps;
  };
  // Corners that are not strictly convex, sorted into the squares of a grid: if any corner
  // lies inside an ear, one of these does, so an ear test looks only at those in the squares
  // its box covers. A corner that has turned convex since stays in its square and is passed
  // over.
  double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Point2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int32_t side = std::max(1, static_cast<int32_t>(std::sqrt(static_cast<double>(n)) / 2));
  const double cellX = std::max((maxX - minX) / side, 1e-300);
  const double cellY = std::max((maxY - minY) / side, 1e-300);
  auto column = [&](double x) {
    return std::clamp(static_cast<int32_t>((x - minX) / cellX), 0, side - 1);
  };
  auto row = [&](double y) {
    return std::clamp(static_cast<int32_t>((y - minY) / cellY), 0, side - 1);
  };
  std::vector<std::vector<uint32_t>> grid(static_cast<size_t>(side) * side);
  for (uint32_t i = 0; i < n; ++i) {
    if (!convex(i)) grid[row(corners[i].y) * side + column(corners[i].x)].push_back(i);
  }
  std::vector<bool> removed(n, false);

  auto isEar = [&](uint32_t v) {
    if (!convex(v)) return false;
    const uint32_t p = prev[v], q = next[v];
    const Point2 a = corners[p], b = corners[v], c = corners[q];
    const int32_t x0 = column(std::min({a.x, b.x, c.x})), x1 = column(std::max({a.x, b.x, c.x}));
    const int32_t y0 = row(std::min({a.y, b.y, c.y})), y1 = row(std::max({a.y, b.y, c.y}));
    for (int32_t y = y0; y <= y1; ++y) {
      for (int32_t x = x0; x <= x1; ++x) {
        for (uint32_t w : grid[y * side + x]) {
          if (removed[w] || w == p || w == v || w == q) continue;
          const Point2 point = corners[w];
          // A corner at the same place as one of the ear's (a point the outline passes
          // twice) touches the ear only there.
          if (Same(point, a) || Same(point, b) || Same(point, c)) continue;
          if (Cross(a, b, point) >= -eps && Cross(b, c, point) >= -eps &&
              Cross(c, a, point) >= -eps && !convex(w)) {
            return false;
          }
        }
      }
    }
    return true;
  };

  uint32_t remaining = n, v = 0, misses = 0;
  while (remaining > 3) {
    bool clip = isEar(v);
    if (!clip && misses > remaining) {
      // No ear found in a whole round: only possible for a polygon that crosses itself or
      // has no area. Clip a convex corner anyway so the fill ends.
      if (convex(v) || misses > 2 * remaining) clip = true;
    }
    if (!clip) {
      v = next[v];
      ++misses;
      continue;
    }
    const uint32_t p = prev[v], q = next[v];
    triangles.push_back({p, v, q});
    removed[v] = true;
    next[p] = q;
    prev[q] = p;
    --remaining;
    misses = 0;
    v = p;
  }
  const uint32_t p = prev[v], q = next[v];
  triangles.push_back({p, v, q});
}

void FillPolygonWithHoles(const std::vector<Point2>& corners,
                          const std::vector<std::vector<uint32_t>>& outlines,
                          std::vector<Triangle>& triangles) {
  for (const std::vector<uint32_t>& outline : JoinHoles(corners, outlines)) {
    std::vector<Point2> points;
    points.reserve(outline.size());
    for (uint32_t c : outline) points.push_back(corners[c]);
    const size_t first = triangles.size();
    FillPolygon(points, triangles);
    for (size_t t = first; t < triangles.size(); ++t) {
      for (uint32_t& c : triangles[t]) c = outline[c];
    }
  }
}

}  // namespace mesh
