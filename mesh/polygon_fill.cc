#include "mesh/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

double SignedArea(const std::vector<Point2>& corners, const std::vector<uint32_t>& outline) {
  double sum = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Point2 a = corners[outline[i]], b = corners[outline[(i + 1) % outline.size()]];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum / 2;
}

// Whether the direction from corner i of the outline towards m lies in the outline's inside
// at that corner (its edges included), the inside being on the left of each edge.
bool LocallyInside(const std::vector<Point2>& corners, const std::vector<uint32_t>& outline,
                   size_t i, Point2 m) {
  const size_t n = outline.size();
  const Point2 a = corners[outline[(i + n - 1) % n]], p = corners[outline[i]],
               b = corners[outline[(i + 1) % n]];
  if (Cross(a, p, b) > 0) return Cross(p, b, m) >= 0 && Cross(p, m, a) >= 0;
  return Cross(p, a, m) <= 0 || Cross(p, m, b) <= 0;
}

// Where the hole's corner m can be joined to the outlines: the outline and the place in it of
// the corner that a cut from m towards +x reaches first, or the corner nearest that cut in
// the triangle between it and the edge it meets. Only edges that run towards +y can be met
// from the inside of a face, whose holes are clockwise. Returns false when there is none.
bool FindBridge(const std::vector<Point2>& corners,
                const std::vector<std::vector<uint32_t>>& outlines, Point2 m, size_t& outlineAt,
                size_t& cornerAt) {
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
  // A corner inside the triangle of m, the point met and the corner chosen would block the
  // cut; of those the one seen at the smallest angle from the cut is visible from m.
  const std::vector<uint32_t>& outline = outlines[outlineAt];
  const Point2 p = corners[outline[cornerAt]];
  const Point2 q{qx, m.y};
  const Point2 t0 = m, t1 = p.y < m.y ? p : q, t2 = p.y < m.y ? q : p;
  double tanMin = std::numeric_limits<double>::infinity();
  size_t best = cornerAt;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Point2 c = corners[outline[i]];
    if (c.x < m.x || c.x > p.x || c.x == m.x) continue;
    if (Cross(t0, t1, c) < 0 || Cross(t1, t2, c) < 0 || Cross(t2, t0, c) < 0) continue;
    const double tan = std::fabs(m.y - c.y) / (c.x - m.x);
    if (!LocallyInside(corners, outline, i, m)) continue;
    const Point2 b = corners[outline[best]];
    if (tan < tanMin || (tan == tanMin && (c.x < b.x || (Same(c, b) && i != best)))) {
      best = i;
      tanMin = tan;
    }
  }
  cornerAt = best;
  return true;
}

}  // namespace

void FillPolygonWithHoles(const std::vector<Point2>& corners,
                          const std::vector<std::vector<uint32_t>>& outlines,
                          std::vector<Triangle>& triangles) {
  std::vector<std::vector<uint32_t>> merged, holes;
  for (const std::vector<uint32_t>& outline : outlines) {
    if (outline.size() < 3) continue;
    (SignedArea(corners, outline) > 0 ? merged : holes).push_back(outline);
  }
  // Each hole starts at its corner of largest x. Holes are joined from right to left, so a
  // cut meets only outer outlines and holes already joined to them: whatever a cut from a
  // hole meets first bounds the same face.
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
    if (!FindBridge(corners, merged, corners[hole[0]], k, i)) continue;
    // ..., p, m, the hole round to m again, p again, ...
    std::vector<uint32_t>& outline = merged[k];
    std::vector<uint32_t> joined(outline.begin(),
                                 outline.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    joined.insert(joined.end(), hole.begin(), hole.end());
    joined.push_back(hole[0]);
    joined.insert(joined.end(), outline.begin() + static_cast<std::ptrdiff_t>(i), outline.end());
    outline = std::move(joined);
  }
  for (const std::vector<uint32_t>& outline : merged) {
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
