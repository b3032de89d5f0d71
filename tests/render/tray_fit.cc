// Checks that the pieces piecegen makes from an input file fit the tray traygen makes from it:
//
//   tray_fit INPUT TRAY.stl PIECES.stl
//
// TRAY.stl and PIECES.stl are OpenSCAD's renders of the two models. Each piece (a group of
// facets joined through shared points) must stand on the tray's floor as piecegen places it:
// straight below the middle of one of its bottom facets, the tray's surface lies at the
// height of the piece's bottom, or HG = 0.05 lower for an odd PolyminoType, whose pieces are
// drawn HG inside their cells from below as from every side. And it must keep TrayGap (read from
// INPUT) clear of every wall and island: the tray is cut at a height between the floor and its top,
// where walls, islands and notches are upright prisms, and the least distance between that section
// and the outline of every facet of the piece seen from above must be at least TrayGap; a point of
// the piece must lie in the cavity (outside the section's material, inside the floor's outline).
// (That the cavity is no wider than it should be, the volume of the tray's own render case shows.)
//
// Distances are measured on the STL files' coordinates, which OpenSCAD writes to six
// significant digits; they are compared within 0.001.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "tests/render/stl_mesh.h"

namespace {

constexpr double Tolerance = 1e-3;

[[noreturn]] void Refuse(const std::string& why) {
  std::fprintf(stderr, "tray_fit: %s\n", why.c_str());
  std::exit(2);
}

// A setting written at the start of a line as NAME=value.
double Setting(const std::string& path, const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Refuse("cannot open " + path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(name + "=", 0) == 0) return std::strtod(line.c_str() + name.size() + 1, nullptr);
  }
  Refuse("no line of " + path + " starts with " + name + "=");
}

StlMesh Read(const std::string& path) {
  StlMesh mesh;
  std::string error;
  if (!ReadStlFile(path, mesh, error)) Refuse(path + ": " + error);
  if (mesh.facets.empty()) Refuse(path + " holds no facets");
  return mesh;
}

struct P2 {
  double x, y;
};
struct Segment {
  P2 a, b;
};

double Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double PointSegment(P2 p, const Segment& s) {
  double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

double SegmentDistance(const Segment& s, const Segment& t) {
  double d1 = Cross(s.a, s.b, t.a), d2 = Cross(s.a, s.b, t.b);
  double d3 = Cross(t.a, t.b, s.a), d4 = Cross(t.a, t.b, s.b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return 0;
  }
  return std::min(
      {PointSegment(s.a, t), PointSegment(s.b, t), PointSegment(t.a, s), PointSegment(t.b, s)});
}

// The mesh cut by the plane at height z: one segment per facet that crosses it.
std::vector<Segment> Section(const StlMesh& mesh, double z) {
  std::vector<Segment> segments;
  for (const auto& facet : mesh.facets) {
    std::vector<P2> crossings;
    for (int i = 0; i < 3; ++i) {
      const Point3& a = mesh.points[facet[i]];
      const Point3& b = mesh.points[facet[(i + 1) % 3]];
      if ((a[2] > z) != (b[2] > z)) {
        double t = (z - a[2]) / (b[2] - a[2]);
        crossings.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
      }
    }
    if (crossings.size() == 2) segments.push_back({crossings[0], crossings[1]});
  }
  return segments;
}

// Whether the point lies inside the closed curves of the section: the count of segments that
// a ray towards +x crosses is odd.
bool InsideSection(const std::vector<Segment>& section, P2 p) {
  bool inside = false;
  for (const Segment& s : section) {
    if ((s.a.y > p.y) != (s.b.y > p.y) &&
        p.x < s.a.x + (p.y - s.a.y) * (s.b.x - s.a.x) / (s.b.y - s.a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

// A height between the given ones at which no point of the mesh lies.
double CutHeight(const StlMesh& mesh, double low, double high) {
  for (double f : {0.5, 0.4, 0.6, 0.3, 0.7}) {
    double z = low + f * (high - low);
    if (std::none_of(mesh.points.begin(), mesh.points.end(),
                     [&](const Point3& p) { return std::abs(p[2] - z) < 1e-6; })) {
      return z;
    }
  }
  Refuse("no height to cut the tray at");
}

// The highest point of the mesh's surface straight below or at (x, y, z), or -infinity.
double SurfaceBelow(const StlMesh& mesh, double x, double y, double z) {
  double best = -INFINITY;
  for (const auto& facet : mesh.facets) {
    const Point3 &a = mesh.points[facet[0]], &b = mesh.points[facet[1]], &c = mesh.points[facet[2]];
    double det = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
    if (std::abs(det) < 1e-12) continue;
    double u = ((x - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (y - a[1])) / det;
    double v = ((b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1])) / det;
    if (u < 0 || v < 0 || u + v > 1) continue;
    double h = a[2] + u * (b[2] - a[2]) + v * (c[2] - a[2]);
    if (h <= z && h > best) best = h;
  }
  return best;
}

// The facets of the mesh in groups joined through shared points.
std::vector<std::vector<size_t>> Parts(const StlMesh& mesh) {
  std::vector<size_t> parent(mesh.points.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (const auto& facet : mesh.facets) {
    parent[root(facet[1])] = root(facet[0]);
    parent[root(facet[2])] = root(facet[0]);
  }
  std::vector<std::vector<size_t>> parts;
  std::vector<long> index(mesh.points.size(), -1);
  for (size_t f = 0; f < mesh.facets.size(); ++f) {
    size_t r = root(mesh.facets[f][0]);
    if (index[r] < 0) {
      index[r] = static_cast<long>(parts.size());
      parts.emplace_back();
    }
    parts[index[r]].push_back(f);
  }
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Refuse("usage: tray_fit INPUT TRAY.stl PIECES.stl");
  const double gap = Setting(argv[1], "TrayGap");
  const double hg = (static_cast<long>(Setting(argv[1], "PolyminoType")) & 1) != 0 ? 0.05 : 0;
  const StlMesh tray = Read(argv[2]);
  const StlMesh pieces = Read(argv[3]);

  double trayBottom = INFINITY, trayTop = -INFINITY;
  for (const Point3& p : tray.points) {
    trayBottom = std::min(trayBottom, p[2]);
    trayTop = std::max(trayTop, p[2]);
  }

  bool ok = true;
  double tightest = INFINITY;
  const std::vector<std::vector<size_t>> parts = Parts(pieces);
  for (size_t k = 0; k < parts.size(); ++k) {
    double bottom = INFINITY, top = -INFINITY;
    for (size_t f : parts[k]) {
      for (int32_t i : pieces.facets[f]) {
        bottom = std::min(bottom, pieces.points[i][2]);
        top = std::max(top, pieces.points[i][2]);
      }
    }
    // Standing: below the middle of a bottom facet, the tray's surface is HG below the piece.
    bool standing = false;
    P2 inPiece{};
    for (size_t f : parts[k]) {
      const auto& facet = pieces.facets[f];
      if (std::any_of(facet.begin(), facet.end(),
                      [&](int32_t i) { return pieces.points[i][2] > bottom + Tolerance; })) {
        continue;
      }
      inPiece = {
          (pieces.points[facet[0]][0] + pieces.points[facet[1]][0] + pieces.points[facet[2]][0]) /
              3,
          (pieces.points[facet[0]][1] + pieces.points[facet[1]][1] + pieces.points[facet[2]][1]) /
              3};
      double floor = SurfaceBelow(tray, inPiece.x, inPiece.y, bottom + Tolerance);
      standing = std::abs(bottom - hg - floor) <= Tolerance;
      break;
    }
    // Clearance: the piece's facets seen from above against the walls and islands.
    const double cut = CutHeight(tray, bottom, std::min(top, trayTop));
    const std::vector<Segment> walls = Section(tray, cut);
    const std::vector<Segment> outline = Section(tray, CutHeight(tray, trayBottom, bottom - hg));
    double clearance = INFINITY;
    for (size_t f : parts[k]) {
      const auto& facet = pieces.facets[f];
      for (int i = 0; i < 3; ++i) {
        const Point3& a = pieces.points[facet[i]];
        const Point3& b = pieces.points[facet[(i + 1) % 3]];
        Segment edge{{a[0], a[1]}, {b[0], b[1]}};
        for (const Segment& wall : walls)
          clearance = std::min(clearance, SegmentDistance(edge, wall));
      }
    }
    const bool inCavity = !InsideSection(walls, inPiece) && InsideSection(outline, inPiece);
    tightest = std::min(tightest, clearance);
    std::printf("piece %zu: bottom %.6g, %s, clearance %.6g%s\n", k + 1, bottom,
                standing ? "on the floor" : "NOT on the floor", clearance,
                inCavity ? "" : ", NOT in the cavity");
    if (!standing || !inCavity || clearance < gap - Tolerance) ok = false;
  }
  std::printf("%zu pieces, least clearance %.6g, TrayGap %g\n", parts.size(), tightest, gap);
  if (!ok) std::printf("FAILED: a piece does not stand in the cavity TrayGap clear of its walls\n");
  return ok ? 0 : 1;
}
