#include "mesh/polygon_fill.h"

#include <algorithm>
#include <cmath>

namespace {

double Cross(Point2 a, Point2 b, Point2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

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
  // Corners that are not strictly convex: only they can lie inside an ear.
  std::vector<uint32_t> blockers;
  for (uint32_t i = 0; i < n; ++i) {
    if (!convex(i)) blockers.push_back(i);
  }
  std::vector<bool> removed(n, false);

  auto isEar = [&](uint32_t v) {
    if (!convex(v)) return false;
    const uint32_t p = prev[v], q = next[v];
    const Point2 a = corners[p], b = corners[v], c = corners[q];
    for (uint32_t w : blockers) {
      if (removed[w] || w == p || w == v || w == q) continue;
      const Point2 x = corners[w];
      // A corner at the same place as one of the ear's (a point the outline passes twice)
      // touches the ear only there.
      if (Same(x, a) || Same(x, b) || Same(x, c)) continue;
      if (Cross(a, b, x) >= -eps && Cross(b, c, x) >= -eps && Cross(c, a, x) >= -eps) {
        return false;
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
    // Clipping only sharpens the turns at p and q; drop those that became convex.
    if (convex(p) || convex(q)) {
      std::erase_if(blockers, [&](uint32_t w) { return removed[w] || convex(w); });
    }
  }
  const uint32_t p = prev[v], q = next[v];
  triangles.push_back({p, v, q});
}
