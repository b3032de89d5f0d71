/*
 * Turns convex plan cells into triangles that share vertices. Corners become vertex ids through a
 * hash grid of squares, and the fan then works on those ids alone. The fan adds its centre through
 * the same welder, so the welder must write to the mesh being fanned.
 */
#include "mesh/welded_cells.h"

#include <cmath>

namespace mesh {

namespace {

uint64_t Key(int64_t kx, int64_t ky) {
  return static_cast<uint64_t>(kx) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(ky);
}

// Positive when o, a, b turn counter-clockwise seen from above.
double Turn(const Vec3& o, const Vec3& a, const Vec3& b) {
  return Cross(PlanOf(a) - PlanOf(o), PlanOf(b) - PlanOf(o));
}

}  // namespace

// Looks in the square that holds the point, and in a neighbouring one only when the point
// lies within tol of that side.
uint32_t PointWelder::Add(Point2 p) {
  const double cell = 8 * tol_;
  const double gx = std::floor(p.x / cell), gy = std::floor(p.y / cell);
  const double fx = p.x / cell - gx, fy = p.y / cell - gy;
  const auto kx = static_cast<int64_t>(gx), ky = static_cast<int64_t>(gy);
  // An eighth of a square is tol: with tol 1, x = 17 gives gx 2 and fx 0.125, so only column 2 is
  // searched, while x = 16.5 also searches column 1.
  for (int64_t dx = fx < 0.125 ? -1 : 0; dx <= (fx > 0.875 ? 1 : 0); ++dx) {
    for (int64_t dy = fy < 0.125 ? -1 : 0; dy <= (fy > 0.875 ? 1 : 0); ++dy) {
      const auto range = grid_.equal_range(Key(kx + dx, ky + dy));
      for (auto it = range.first; it != range.second; ++it) {
        const Vec3& v = mesh_.vertices[it->second];
        // Comparing coordinates also rejects vertices of other squares whose keys collide.
        if (std::abs(v.x - p.x) <= tol_ && std::abs(v.y - p.y) <= tol_) return it->second;
      }
    }
  }
  const uint32_t id = mesh_.AddVertex({p.x, p.y, height_(p)});
  grid_.emplace(Key(kx, ky), id);
  return id;
}

void FanConvexCell(Mesh& mesh, PointWelder& welder, const std::vector<uint32_t>& ids, double tol) {
  const size_t n = ids.size();
  bool strict = true;
  double area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec3& a = mesh.vertices[ids[(i + n - 1) % n]];
    const Vec3& b = mesh.vertices[ids[i]];
    const Vec3& c = mesh.vertices[ids[(i + 1) % n]];
    const double len = std::hypot(c.x - a.x, c.y - a.y);
    // Turn is len times b's distance from the line ac, so this tests that distance against tol.
    if (Turn(a, b, c) <= tol * len) strict = false;
    area += Turn(mesh.vertices[ids[0]], b, c);
  }
  // Empty ids also end here, before the division by n.
  if (area <= tol * tol) return;  // a sliver between welded points
  if (strict) {
    for (size_t i = 1; i + 1 < n; ++i) mesh.AddTriangle(ids[0], ids[i], ids[i + 1]);
    return;
  }
  double cx = 0, cy = 0;
  for (uint32_t id : ids) cx += mesh.vertices[id].x, cy += mesh.vertices[id].y;
  const uint32_t centre = welder.Add({cx / static_cast<double>(n), cy / static_cast<double>(n)});
  for (size_t i = 0; i < n; ++i) mesh.AddTriangle(centre, ids[i], ids[(i + 1) % n]);
}

}  // namespace mesh
