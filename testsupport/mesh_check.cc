/*
 * Checks whether a triangle mesh bounds one sound solid, and builds a cube to try the checks on.
 * CheckMesh counts directed edges to test closure, then sums the volume and joins vertices into
 * parts; SolidFaults judges those figures and adds the pairwise search of SelfIntersections. That
 * search uses the mesh in two forms: unrounded coordinates give the bounding boxes and the
 * projection axis, while integer grid points feed the sign tests that decide contact. In those
 * tests touching counts as meeting. Results are fault texts, empty when nothing was found.
 */
#include "testsupport/mesh_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <sstream>
#include <utility>

namespace testsupport {

using mesh::BoundingBox;
using mesh::Box;
using mesh::Mesh;
using mesh::Triangle;
using mesh::Vec3;

namespace {

using Edge = std::pair<uint32_t, uint32_t>;

// Root of a's set, where a root is its own parent. Each step points a node at its grandparent,
// which shortens later walks and leaves the roots alone: with 5 under 4 under root 3, one step
// sets parent[5] to 3 and ends.
uint32_t Find(std::vector<uint32_t>& parent, uint32_t a) {
  while (parent[a] != a) a = parent[a] = parent[parent[a]];
  return a;
}

// Exact predicates on coordinates rounded to multiples of 2^-20: with coordinates below 2^20
// in size, every difference fits in 41 bits and a 3 by 3 determinant of them in 127.
using Exact = __int128;
struct Point {
  int64_t x, y, z;
};

// Rounds to the nearest grid point, so 0.5 becomes 524288. Vertices less than a grid step apart
// may land on the same point.
Point Snap(const Vec3& v) {
  const double scale = 1048576.0;
  return {std::llround(v.x * scale), std::llround(v.y * scale), std::llround(v.z * scale)};
}

// Sign of the volume of the tetrahedron a, b, c, d.
int Orient(const Point& a, const Point& b, const Point& c, const Point& d) {
  // The differences are widened to 128 bits before they are multiplied, since a product of three
  // would not fit in 64. A zero determinant means the four points lie in one plane.
  const Exact ax = a.x - d.x, ay = a.y - d.y, az = a.z - d.z;
  const Exact bx = b.x - d.x, by = b.y - d.y, bz = b.z - d.z;
  const Exact cx = c.x - d.x, cy = c.y - d.y, cz = c.z - d.z;
  const Exact det = ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
  return (det > 0) - (det < 0);
}

// Sign of the 2D cross product (b - a) x (c - a) in the plane that drops the given axis.
int Orient2(const Point& a, const Point& b, const Point& c, int drop) {
  // Dropping axis 0 leaves (y, z), 1 leaves (x, z) and 2 leaves (x, y). The turning sense depends
  // on the axis, so callers only compare signs taken with the same one.
  auto u = [drop](const Point& p) { return drop == 0 ? p.y : p.x; };
  auto v = [drop](const Point& p) { return drop == 2 ? p.y : p.z; };
  const Exact det =
      Exact(u(b) - u(a)) * Exact(v(c) - v(a)) - Exact(v(b) - v(a)) * Exact(u(c) - u(a));
  return (det > 0) - (det < 0);
}

// Whether segments pq and rs, in one plane, touch or cross (2D, dropping an axis).
bool SegmentsMeet2(const Point& p, const Point& q, const Point& r, const Point& s, int drop) {
  const int o1 = Orient2(p, q, r, drop), o2 = Orient2(p, q, s, drop);
  const int o3 = Orient2(r, s, p, drop), o4 = Orient2(r, s, q, drop);
  // A proper crossing: each segment has its ends strictly on opposite sides of the other.
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  auto on = [drop](const Point& a, const Point& b, const Point& c) {
    auto u = [drop](const Point& x) { return drop == 0 ? x.y : x.x; };
    auto v = [drop](const Point& x) { return drop == 2 ? x.y : x.z; };
    return std::min(u(a), u(b)) <= u(c) && u(c) <= std::max(u(a), u(b)) &&
           std::min(v(a), v(b)) <= v(c) && v(c) <= std::max(v(a), v(b));
  };
  // What remains is contact at an end or along a shared line. A zero sign only puts the point on
  // the infinite line, so the range test must also place it between the segment's ends.
  return (o1 == 0 && on(p, q, r)) || (o2 == 0 && on(p, q, s)) || (o3 == 0 && on(r, s, p)) ||
         (o4 == 0 && on(r, s, q));
}

// Accepts either winding, because the projection may mirror the triangle. Zero signs pass, so the
// border belongs to the inside.
bool InsideTriangle2(const Point& p, const Point* t, int drop) {
  const int a = Orient2(t[0], t[1], p, drop), b = Orient2(t[1], t[2], p, drop),
            c = Orient2(t[2], t[0], p, drop);
  return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

// The axis along which the plane of a triangle is steepest, dropped for 2D tests in it.
int DropAxis(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 u = b - a, w = c - a;
  const double nx = std::fabs(u.y * w.z - u.z * w.y), ny = std::fabs(u.z * w.x - u.x * w.z),
               nz = std::fabs(u.x * w.y - u.y * w.x);
  // Dropping the largest component of the normal keeps the projected triangle from collapsing to a
  // line. A triangle in the plane z = 0 has only nz, so axis 2 goes and x and y stay.
  return nx >= ny && nx >= nz ? 0 : (ny >= nz ? 1 : 2);
}

bool CoplanarTrianglesMeet(const Point* t, const Point* s, int drop) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (SegmentsMeet2(t[i], t[(i + 1) % 3], s[j], s[(j + 1) % 3], drop)) return true;
    }
  }
  // With no edges meeting, the triangles are either apart or one holds the other whole, so one
  // corner of each settles it.
  return InsideTriangle2(t[0], s, drop) || InsideTriangle2(s[0], t, drop);
}

// Whether segment pq touches triangle t (not coplanar with it).
bool SegmentMeetsTriangle(const Point& p, const Point& q, const Point* t) {
  const int op = Orient(t[0], t[1], t[2], p), oq = Orient(t[0], t[1], t[2], q);
  // Both ends strictly on one side cannot touch. A segment lying in the plane of t is also turned
  // down here; TrianglesMeet finds such contact through the edges that do leave the plane.
  if (op * oq > 0 || (op == 0 && oq == 0)) return false;
  // The line pq passes through t when it runs round all three edges in the same sense; a zero
  // means it touches an edge's line.
  const int a = Orient(p, q, t[0], t[1]), b = Orient(p, q, t[1], t[2]),
            c = Orient(p, q, t[2], t[0]);
  return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

bool TrianglesMeet(const Point* t, const Point* s, int dropT) {
  const int o0 = Orient(t[0], t[1], t[2], s[0]), o1 = Orient(t[0], t[1], t[2], s[1]),
            o2 = Orient(t[0], t[1], t[2], s[2]);
  if (o0 == 0 && o1 == 0 && o2 == 0) return CoplanarTrianglesMeet(t, s, dropT);
  if ((o0 > 0 && o1 > 0 && o2 > 0) || (o0 < 0 && o1 < 0 && o2 < 0)) return false;
  // Two non-coplanar triangles meet exactly when an edge of one touches the other.
  for (int i = 0; i < 3; ++i) {
    if (SegmentMeetsTriangle(s[i], s[(i + 1) % 3], t)) return true;
    if (SegmentMeetsTriangle(t[i], t[(i + 1) % 3], s)) return true;
  }
  return false;
}

}  // namespace

MeshReport CheckMesh(const Mesh& mesh) {
  MeshReport report;
  std::ostringstream faults;
  int faultCount = 0;
  // Keeps the first ten lines but counts them all, so that the closing "and N more" is right.
  auto fault = [&](const std::string& line) {
    if (++faultCount <= 10) faults << line << '\n';
  };
  const auto vertexCount = static_cast<uint32_t>(mesh.vertices.size());
  std::map<Edge, int> directed;
  for (size_t i = 0; i < mesh.triangles.size(); ++i) {
    const Triangle& t = mesh.triangles[i];
    if (t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount) {
      fault("triangle " + std::to_string(i) + " names a vertex that does not exist");
      continue;
    }
    if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) {
      fault("triangle " + std::to_string(i) + " repeats a vertex");
    }
    const Vec3 u = mesh.vertices[t[1]] - mesh.vertices[t[0]];
    const Vec3 w = mesh.vertices[t[2]] - mesh.vertices[t[0]];
    const Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    if (n.x == 0 && n.y == 0 && n.z == 0) fault("triangle " + std::to_string(i) + " has no area");
    // Each side is counted in the direction the triangle runs it. Neighbours that face the same
    // way run their common side in opposite directions.
    for (int k = 0; k < 3; ++k) ++directed[{t[k], t[(k + 1) % 3]}];
  }
  size_t edges = 0;
  for (const auto& [edge, count] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    const int reverse = back == directed.end() ? 0 : back->second;
    if (count != 1 || reverse != 1) {
      fault("edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) + " runs " +
            std::to_string(count) + " times one way and " + std::to_string(reverse) +
            " times the other");
    }
    // Counts an edge once although both directions are in the map: 3-7 counts and 7-3 does not,
    // while a lone 7-3 counts because it has no reverse.
    if (edge.first < edge.second || reverse == 0) ++edges;
  }
  std::vector<uint32_t> parent(vertexCount);
  std::iota(parent.begin(), parent.end(), 0u);
  std::vector<bool> used(vertexCount, false);
  double volume = 0;
  for (const Triangle& t : mesh.triangles) {
    if (t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount) continue;
    const Vec3 &a = mesh.vertices[t[0]], &b = mesh.vertices[t[1]], &c = mesh.vertices[t[2]];
    // Six times the signed volume of the tetrahedron from the origin to this triangle. For a cube
    // of side 2 at the origin, the faces through the origin give 0 and the other six triangles 8
    // each: 48 / 6 = 8.
    volume += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
              a.z * (b.x * c.y - b.y * c.x);
    for (int k = 0; k < 3; ++k) {
      used[t[k]] = true;
      // Parts are joined by vertex index: one common vertex is enough, while separate vertices at
      // equal positions join nothing.
      parent[Find(parent, t[k])] = Find(parent, t[(k + 1) % 3]);
    }
  }
  int unused = 0;
  for (uint32_t v = 0; v < vertexCount; ++v) {
    // Unused vertices are still their own roots and would otherwise count as parts.
    if (!used[v]) {
      ++unused;
    } else if (Find(parent, v) == v) {
      ++report.components;
    }
  }
  if (unused > 0) fault(std::to_string(unused) + " vertices in no triangle");
  if (faultCount > 10) faults << "and " << faultCount - 10 << " more\n";
  report.volume = volume / 6;
  report.euler = static_cast<int>(vertexCount) - unused - static_cast<int>(edges) +
                 static_cast<int>(mesh.triangles.size());
  report.faults = faults.str();
  // Any fault clears this, including an unused vertex or a triangle without area, not just an
  // unmatched edge.
  report.closed = report.faults.empty();
  return report;
}

std::string SelfIntersections(const Mesh& mesh) {
  std::vector<Point> points;
  for (const Vec3& v : mesh.vertices) points.push_back(Snap(v));
  std::vector<Box> boxes;
  for (const Triangle& t : mesh.triangles) {
    Mesh one;
    for (uint32_t k : t) one.vertices.push_back(mesh.vertices[k]);
    boxes.push_back(BoundingBox(one));
  }
  std::ostringstream found;
  int count = 0;
  for (size_t i = 0; i < mesh.triangles.size() && count < 5; ++i) {
    const Triangle& t = mesh.triangles[i];
    const Point tp[3] = {points[t[0]], points[t[1]], points[t[2]]};
    const int drop = DropAxis(mesh.vertices[t[0]], mesh.vertices[t[1]], mesh.vertices[t[2]]);
    for (size_t j = i + 1; j < mesh.triangles.size() && count < 5; ++j) {
      const Triangle& s = mesh.triangles[j];
      // Triangles with a common vertex always touch there, so they are left out.
      if (std::find_first_of(t.begin(), t.end(), s.begin(), s.end()) != t.end()) continue;
      const Box &a = boxes[i], &b = boxes[j];
      // The comparisons are strict so that boxes which only touch go on to the exact test.
      if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y ||
          a.max.z < b.min.z || b.max.z < a.min.z) {
        continue;
      }
      const Point sp[3] = {points[s[0]], points[s[1]], points[s[2]]};
      if (TrianglesMeet(tp, sp, drop)) {
        found << "triangles " << i << " and " << j << " meet\n";
        ++count;
      }
    }
  }
  return found.str();
}

std::string SolidFaults(const Mesh& mesh, bool checkIntersections) {
  const MeshReport report = CheckMesh(mesh);
  std::ostringstream faults;
  faults << report.faults;
  // Written as a negation so that a NaN volume fails too. An empty mesh has no faults in CheckMesh
  // but fails here with volume 0, 0 parts and Euler characteristic 0.
  if (!(report.volume > 0)) faults << "volume " << report.volume << " is not positive\n";
  if (report.components != 1) faults << report.components << " parts, not one\n";
  if (report.euler != 2) faults << "Euler characteristic " << report.euler << ", not 2\n";
  if (checkIntersections) faults << SelfIntersections(mesh);
  return faults.str();
}

Mesh CubeMesh(Vec3 at, double side) {
  Mesh mesh;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. Vertex 5 (binary 101)
    // is at high x, low y and high z; the quads below rely on this numbering.
    mesh.AddVertex({at.x + side * (i & 1), at.y + side * ((i >> 1) & 1), at.z + side * (i >> 2)});
  }
  mesh.AddQuad(0, 2, 3, 1);  // bottom
  mesh.AddQuad(4, 5, 7, 6);  // top
  mesh.AddQuad(0, 1, 5, 4);  // front, y = at.y
  mesh.AddQuad(2, 6, 7, 3);  // back
  mesh.AddQuad(0, 4, 6, 2);  // left, x = at.x
  mesh.AddQuad(1, 3, 7, 5);  // right
  return mesh;
}

}  // namespace testsupport
