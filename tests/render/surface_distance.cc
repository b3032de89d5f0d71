/*
 * Measures how far two triangle surfaces lie apart, from points sampled on one to the nearest
 * point of the other. HausdorffDistance runs OneSidedDistance both ways; each run spreads points
 * over the first mesh, builds a grid of cubes over the second, and keeps the largest distance the
 * grid returns. The grid is filled once in its constructor and then only read, and it refers to
 * the mesh instead of copying it. Apart from that, STL points become a mesh, and a mesh is split
 * into its connected parts.
 */
#include "tests/render/surface_distance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using mesh::BoundingBox;
using mesh::Box;
using mesh::Mesh;
using mesh::Triangle;
using mesh::Vec3;

namespace {

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Axis(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Each vertex points towards its group's root, which points to itself. The walk makes visited
// vertices skip to their grandparent, so later walks are shorter; it never changes which vertex is
// the root.
uint32_t Root(std::vector<uint32_t>& parent, uint32_t a) {
  while (parent[a] != a) a = parent[a] = parent[parent[a]];
  return a;
}

double Area(const Mesh& mesh) {
  double area = 0;
  for (const Triangle& t : mesh.triangles) {
    const Vec3 a = mesh.vertices[t[0]], b = mesh.vertices[t[1]], c = mesh.vertices[t[2]];
    area += Length(Cross(b - a, c - a)) / 2;
  }
  return area;
}

// The triangular grid of `steps` steps along each side of abc, corners included.
void AddGrid(Vec3 a, Vec3 b, Vec3 c, int steps, std::vector<Vec3>& points) {
  for (int i = 0; i <= steps; ++i) {
    // Keeping i + j within steps stays inside the triangle and gives (steps + 1)(steps + 2) / 2
    // points, 6 for 2 steps. The division needs at least one step.
    for (int j = 0; i + j <= steps; ++j) {
      const double u = static_cast<double>(i) / steps, v = static_cast<double>(j) / steps;
      points.push_back(a + u * (b - a) + v * (c - a));
    }
  }
}

// About how far apart the sampled points lie.
double PointSpacing(const Mesh& mesh, const Sampling& sampling) {
  if (sampling.kind == Sampling::Spacing) return sampling.value;
  // Each point stands for a square of area / count: 2000 points on a unit cube of area 6 lie about
  // sqrt(0.003) = 0.055 apart.
  return std::sqrt(Area(mesh) / sampling.value);
}

// Cubes in a grid at most: beyond that it takes larger cubes.
constexpr double MaxCells = 1 << 22;

}  // namespace

Mesh MeshOfStl(const StlMesh& stl) {
  Mesh mesh;
  mesh.vertices.reserve(stl.points.size());
  for (const Point3& p : stl.points) mesh.vertices.push_back({p[0], p[1], p[2]});
  mesh.triangles.reserve(stl.facets.size());
  for (const auto& f : stl.facets) {
    mesh.AddTriangle(static_cast<uint32_t>(f[0]), static_cast<uint32_t>(f[1]),
                     static_cast<uint32_t>(f[2]));
  }
  return mesh;
}

std::vector<Mesh> Parts(const Mesh& mesh) {
  std::vector<uint32_t> parent(mesh.vertices.size());
  for (uint32_t i = 0; i < parent.size(); ++i) parent[i] = i;
  for (const Triangle& t : mesh.triangles) {
    // Joins the groups of the first two corners, then that group to the third corner's. Corners
    // already in one group just set a root to itself.
    parent[Root(parent, t[0])] = Root(parent, t[1]);
    parent[Root(parent, t[1])] = Root(parent, t[2]);
  }
  // Each vertex belongs to one part: its number there is given on first use.
  std::vector<int64_t> partOfRoot(mesh.vertices.size(), -1);
  std::vector<int64_t> local(mesh.vertices.size(), -1);
  std::vector<Mesh> parts;
  for (const Triangle& t : mesh.triangles) {
    const uint32_t root = Root(parent, t[0]);
    if (partOfRoot[root] < 0) {
      partOfRoot[root] = static_cast<int64_t>(parts.size());
      parts.emplace_back();
    }
    // The reference is taken after emplace_back, which can move the parts already stored.
    Mesh& part = parts[static_cast<size_t>(partOfRoot[root])];
    Triangle u;
    for (int k = 0; k < 3; ++k) {
      if (local[t[k]] < 0) local[t[k]] = part.AddVertex(mesh.vertices[t[k]]);
      u[k] = static_cast<uint32_t>(local[t[k]]);
    }
    part.triangles.push_back(u);
  }
  return parts;
}

// Ericson, Real-Time Collision Detection, 5.1.5: the nearest point is a corner, a point of a
// side or one inside, by where p projects.
double PointTriangleDistance(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  Vec3 closest;
  const Vec3 bp = p - b;
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  const Vec3 cp = p - c;
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  // These are the unscaled weights of c, b and a at p's projection. For a = (0,0,0), b = (2,0,0),
  // c = (0,2,0) and p = (0.5,0.5,3) they are 4, 4 and 8, so the nearest point is a/2 + b/4 + c/4 =
  // (0.5,0.5,0).
  const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
  if (d1 <= 0 && d2 <= 0) {
    closest = a;
  } else if (d3 >= 0 && d4 <= d3) {
    closest = b;
  } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    // Since ap - bp = ab, d1 - d3 is the squared length of ab, and the fraction tells how far
    // along ab the foot of p lies.
    closest = a + (d1 / (d1 - d3)) * ab;
  } else if (d6 >= 0 && d5 <= d6) {
    closest = c;
  } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    closest = a + (d2 / (d2 - d6)) * ac;
  } else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    closest = b + ((d4 - d3) / ((d4 - d3) + (d5 - d6))) * (c - b);
  } else {
    const double denominator = 1 / (va + vb + vc);
    closest = a + (vb * denominator) * ab + (vc * denominator) * ac;
  }
  return Length(p - closest);
}

std::vector<Vec3> SamplePoints(const Mesh& mesh, const Sampling& sampling) {
  const double area = sampling.kind == Sampling::Count ? Area(mesh) : 0;
  std::vector<Vec3> points;
  for (const Triangle& t : mesh.triangles) {
    const Vec3 a = mesh.vertices[t[0]], b = mesh.vertices[t[1]], c = mesh.vertices[t[2]];
    int steps;
    if (sampling.kind == Sampling::Spacing) {
      const double longest = std::max({Length(b - a), Length(c - b), Length(a - c)});
      // A longest side of 1.414 at spacing 0.05 gives 28.3, so 29 steps. Clamping before the cast
      // keeps a huge ratio from overflowing int.
      steps = static_cast<int>(std::clamp(std::ceil(longest / sampling.value), 1.0, 40.0));
    } else {
      // A grid of k steps holds about k*k/2 points.
      const double share = area > 0 ? Length(Cross(b - a, c - a)) / 2 / area * sampling.value : 0;
      // For 2000 points on a unit cube, each of the 12 triangles has a share of 166.7, hence 19
      // steps and 210 points. Rounding up and the shared corners make the total exceed the
      // requested count.
      steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(2 * share))));
    }
    AddGrid(a, b, c, steps, points);
  }
  return points;
}

SurfaceGrid::SurfaceGrid(const Mesh& mesh, double cell) : mesh_(mesh), cell_(cell) {
  box_ = BoundingBox(mesh);
  const Vec3 extent = box_.max - box_.min;
  const double largest = std::max({extent.x, extent.y, extent.z});
  // The negated test also catches NaN. A zero size arrives when the sampled mesh has no area and
  // points are spread by count.
  if (!(cell_ > 0)) cell_ = largest > 0 ? largest : 1;
  // Adding 1 per axis bounds the rounded-up counts below, and working in double avoids integer
  // overflow in the product.
  while ((extent.x / cell_ + 1) * (extent.y / cell_ + 1) * (extent.z / cell_ + 1) > MaxCells) {
    cell_ *= 2;
  }
  for (int a = 0; a < 3; ++a) {
    // A flat mesh has no extent along one axis but still needs one layer of cubes there.
    count_[a] = std::max(1, static_cast<int>(std::ceil(Axis(extent, a) / cell_)));
  }
  cells_.resize(static_cast<size_t>(count_[0]) * static_cast<size_t>(count_[1]) *
                static_cast<size_t>(count_[2]));
  for (uint32_t t = 0; t < mesh.triangles.size(); ++t) {
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
      double low = Axis(mesh.vertices[mesh.triangles[t][0]], a), high = low;
      for (uint32_t k : mesh.triangles[t]) {
        low = std::min(low, Axis(mesh.vertices[k], a));
        high = std::max(high, Axis(mesh.vertices[k], a));
      }
      lo[a] = Index(low, a);
      hi[a] = Index(high, a);
    }
    // A triangle is listed in every cube its box touches, so Distance may measure it more than
    // once, which does not alter a minimum.
    for (int x = lo[0]; x <= hi[0]; ++x) {
      for (int y = lo[1]; y <= hi[1]; ++y) {
        for (int z = lo[2]; z <= hi[2]; ++z) cells_[Cell(x, y, z)].push_back(t);
      }
    }
  }
}

// A triangle within one cube's size of p has its nearest point in a cube next to p's (or in
// p's own), and is listed there, since that point lies in its box.
double SurfaceGrid::Distance(Vec3 p) const {
  double best = std::numeric_limits<double>::infinity();
  int at[3];
  for (int a = 0; a < 3; ++a) at[a] = Index(Axis(p, a), a);
  for (int x = std::max(at[0] - 1, 0); x <= std::min(at[0] + 1, count_[0] - 1); ++x) {
    for (int y = std::max(at[1] - 1, 0); y <= std::min(at[1] + 1, count_[1] - 1); ++y) {
      for (int z = std::max(at[2] - 1, 0); z <= std::min(at[2] + 1, count_[2] - 1); ++z) {
        for (uint32_t t : cells_[Cell(x, y, z)]) best = std::min(best, To(p, t));
      }
    }
  }
  // Triangles outside the searched cubes are at least one cube's size away, so only a smaller
  // result is known to be the least. Finding nothing leaves infinity and also leads to the full
  // scan.
  if (best < cell_) return best;
  for (uint32_t t = 0; t < mesh_.triangles.size(); ++t) best = std::min(best, To(p, t));
  return best;
}

int SurfaceGrid::Index(double v, int axis) const {
  // Clamping puts the box's upper face in the last cube: with cubes of 0.5 over a unit extent, 1 /
  // 0.5 = 2 becomes 1. Points outside the box get the border cube.
  return std::clamp(static_cast<int>(std::floor((v - Axis(box_.min, axis)) / cell_)), 0,
                    count_[axis] - 1);
}

// z varies fastest: with counts 4, 5, 6, cube (1, 2, 3) is (1 * 5 + 2) * 6 + 3 = 45.
size_t SurfaceGrid::Cell(int x, int y, int z) const {
  return (static_cast<size_t>(x) * static_cast<size_t>(count_[1]) + static_cast<size_t>(y)) *
             static_cast<size_t>(count_[2]) +
         static_cast<size_t>(z);
}

double SurfaceGrid::To(Vec3 p, uint32_t triangle) const {
  const Triangle& t = mesh_.triangles[triangle];
  return PointTriangleDistance(p, mesh_.vertices[t[0]], mesh_.vertices[t[1]], mesh_.vertices[t[2]]);
}

double OneSidedDistance(const Mesh& from, const Mesh& to, const Sampling& sampling,
                        const Box* within) {
  const SurfaceGrid grid(to, 2 * PointSpacing(from, sampling));
  double worst = 0;
  for (const Vec3& p : SamplePoints(from, sampling)) {
    // Points on the box's faces count. If no sample lies inside, the result stays 0.
    if (within && (p.x < within->min.x || p.y < within->min.y || p.z < within->min.z ||
                   p.x > within->max.x || p.y > within->max.y || p.z > within->max.z)) {
      continue;
    }
    worst = std::max(worst, grid.Distance(p));
  }
  return worst;
}

double HausdorffDistance(const Mesh& a, const Mesh& b, const Sampling& sampling,
                         const Box* within) {
  // Both directions are needed: from a cube's bottom face to the whole cube the distance is 0, but
  // from the cube back to that face it is the cube's height.
  return std::max(OneSidedDistance(a, b, sampling, within),
                  OneSidedDistance(b, a, sampling, within));
}
