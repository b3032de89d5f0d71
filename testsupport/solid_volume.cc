#include "testsupport/solid_volume.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "testsupport/polytope_volume.h"

namespace testsupport {

namespace {

using std::numbers::pi;

// A regular polygon of radius 1 and fn corners, the first on the positive first axis, as
// OpenSCAD draws circles, spheres and cylinders: its sides as half-planes a*x + b*y <= c.
struct Side {
  double a, b, c;
};
std::vector<Side> PolygonSides(int fn) {
  std::vector<Side> sides;
  for (int i = 0; i < fn; ++i) {
    double mid = 2 * pi * (i + 0.5) / fn;
    sides.push_back({std::cos(mid), std::sin(mid), std::cos(pi / fn)});
  }
  return sides;
}

// A prism of that polygon along one axis (0, 1, 2) around the line through centre, for
// coordinates along the axis of at least from. With fn a multiple of 4 the polygon is the same
// after a quarter turn or a mirror, so it does not matter how a rotated cylinder of the model
// turns it: its corners always touch the two faces the cylinder runs along.
void AddCylinder(std::vector<HalfSpace>& h, int fn, int axis, std::array<double, 3> centre,
                 double from) {
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  for (const Side& side : PolygonSides(fn)) {
    HalfSpace s{{0, 0, 0}, 0};
    s.normal[u] = side.a;
    s.normal[v] = side.b;
    s.offset = side.c + side.a * centre[u] + side.b * centre[v];
    h.push_back(s);
  }
  HalfSpace start{{0, 0, 0}, -from};
  start.normal[axis] = -1;
  h.push_back(start);
}

// OpenSCAD's sphere of radius 1 around the origin: (fn + 1) / 2 rings of fn corners, ring i
// at the polar angle 180 * (i + 0.5) / rings degrees, joined by flat quads and closed by two
// flat polygons.
void AddSphere(std::vector<HalfSpace>& h, int fn) {
  int rings = (fn + 1) / 2;
  auto corner = [&](int ring, int k) {
    double polar = pi * (ring + 0.5) / rings, around = 2 * pi * k / fn;
    return std::array<double, 3>{std::sin(polar) * std::cos(around),
                                 std::sin(polar) * std::sin(around), std::cos(polar)};
  };
  auto addPlane = [&](std::array<double, 3> p, std::array<double, 3> q, std::array<double, 3> r) {
    std::array<double, 3> a = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    std::array<double, 3> b = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    std::array<double, 3> n = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                               a[0] * b[1] - a[1] * b[0]};
    double d = n[0] * p[0] + n[1] * p[1] + n[2] * p[2];
    // The centre must be inside: turn the normal outward.
    if (d < 0) {
      n = {-n[0], -n[1], -n[2]};
      d = -d;
    }
    h.push_back({n, d});
  };
  addPlane(corner(0, 0), corner(0, 1), corner(0, 2));
  addPlane(corner(rings - 1, 0), corner(rings - 1, 1), corner(rings - 1, 2));
  for (int ring = 0; ring + 1 < rings; ++ring) {
    for (int k = 0; k < fn; ++k) {
      addPlane(corner(ring, k), corner(ring, k + 1), corner(ring + 1, k));
    }
  }
}

}  // namespace

Outline ScaledOutline(const OutlineMeasure& cells, double cellSize, double inset) {
  double area = static_cast<double>(cells.area) * cellSize * cellSize;
  double perimeter = static_cast<double>(cells.perimeter) * cellSize;
  double turns = static_cast<double>(cells.convex - cells.concave);
  // Moving every edge of a rectilinear outline inward by g takes a strip g wide along the
  // whole perimeter, which counts the g by g square at every outer corner twice and misses
  // it at every inner one; each outer corner shortens the perimeter by 2g, each inner one
  // lengthens it by 2g.
  return {area - perimeter * inset + turns * inset * inset, perimeter - 2 * turns * inset,
          static_cast<double>(cells.convex), static_cast<double>(cells.concave)};
}

double PrismVolume(const Outline& outline, double height) { return outline.area * height; }

// The chamfered body, cut into three layers by height.
//
// The middle layer, from er above the bottom to er below the top, has the outline as its
// cross-section with every outer vertical corner cut off by a right triangle of legs er:
//   (A - Nc er^2 / 2) (h - 2 er),   A area, Nc outer corners, h height.
//
// In the bottom layer, at height t above the bottom (0 <= t <= er), the side slopes hold the
// outline moved inward by s = er - t, whose area is A - P s + D s^2 (P perimeter, D outer
// less inner corners), and at every outer corner the corner triangle (the plane through the
// inset corner of the bottom face and the two chamfer lines) cuts off a right triangle of
// legs t. Integrating A - P s + D s^2 - Nc t^2 / 2 over t from 0 to er gives
//   A er - P er^2 / 2 + D er^3 / 3 - Nc er^3 / 6,
// and the top layer is its mirror image. Together:
//   V = A h - P er^2 - Nc er^2 h / 2 + (2/3) Nc er^3 + (2/3) D er^3.
// This holds while the chamfers of different edges stay apart, as they do with er a tenth of
// the cell size and a height of at least 2 er.
double ChamferedVolume(const Outline& o, double h, double er) {
  double turns = o.convex - o.concave;
  return o.area * h - o.perimeter * er * er - o.convex * er * er * h / 2 +
         2.0 / 3 * o.convex * er * er * er + 2.0 / 3 * turns * er * er * er;
}

// Every cylinder's axis runs er inside two faces of the body, so its cross-section touches
// both faces and covers their chamfer; what it adds is the sliver of its polygon outside the
// chamfer line, EdgeSliverArea er^2 per unit of length. Horizontal cylinders run from the
// sphere centre of an outer corner (er along the edge) to the corner point of an inner one,
// counted there; vertical ones from the bottom sphere centre to the top one (h - 2 er). The
// slivers of different cylinders do not overlap. What remains are the corners: at an outer
// one the part of the sphere outside the body and the three slivers, at an inner one the
// overlap and the run-on of the two cylinders that meet there, each a fixed multiple of er^3.
double RoundingVolume(const Outline& o, double h, double er, int levels, int fn) {
  double edges = EdgeSliverArea(fn) * er * er * (o.perimeter - 2 * er * o.convex);
  double corners =
      (o.convex * OuterCornerExtra(fn) + o.concave * InnerCornerExtra(fn)) * er * er * er;
  double vertical = EdgeSliverArea(fn) * er * er * o.convex * (h - 2 * er);
  return levels * (edges + corners) + vertical;
}

// In the plane across an edge, with the two faces at a = 0 and w = 0 and the body where
// a + w >= 1: the polygon of radius 1 around (1, 1) outside the chamfer, taken over a unit
// of length along the edge.
double EdgeSliverArea(int fn) {
  std::vector<HalfSpace> h;
  AddCylinder(h, fn, 0, {0, 1, 1}, 0);
  h.push_back({{1, 0, 0}, 1});
  h.push_back({{0, 1, 1}, 1});
  return ConvexPolytopeVolume(h);
}

// The outer corner with the sphere centre at the origin: the body is X, Y, Z >= -1 with the
// chamfers X+Y, X+Z, Y+Z >= -1 and the corner cut X+Y+Z >= -1; the two horizontal cylinders
// run along X and Y from X = 0 and Y = 0, the vertical one along Z from Z = 0 (Z grows into
// the piece, away from the level). The sphere's part outside all four, by inclusion and
// exclusion over the four convex solids.
double OuterCornerExtra(int fn) {
  std::vector<std::vector<HalfSpace>> solids(4);
  solids[0] = {{{-1, 0, 0}, 1},  {{0, -1, 0}, 1},  {{0, 0, -1}, 1},  {{-1, -1, 0}, 1},
               {{-1, 0, -1}, 1}, {{0, -1, -1}, 1}, {{-1, -1, -1}, 1}};
  for (int axis = 0; axis < 3; ++axis) AddCylinder(solids[1 + axis], fn, axis, {0, 0, 0}, 0);
  double extra = 0;
  for (int subset = 0; subset < 16; ++subset) {
    std::vector<HalfSpace> h;
    AddSphere(h, fn);
    int sign = 1;
    for (int s = 0; s < 4; ++s) {
      if (subset & (1 << s)) {
        h.insert(h.end(), solids[s].begin(), solids[s].end());
        sign = -sign;
      }
    }
    extra += sign * ConvexPolytopeVolume(h);
  }
  return extra;
}

// The inner corner at the origin, the piece where x < 0 or y < 0, depth w below the level.
// Outside the body near the corner are the points with x > w - 1 and y > w - 1 (the two
// chamfers). The cylinder along x has its axis at y = -1, w = 1 and starts at x = -1, the one
// along y likewise; over 0 <= x, y <= L the slivers counted along the edges are
// 2 L EdgeSliverArea, and the rest is this corner's.
double InnerCornerExtra(int fn) {
  constexpr double L = 3;
  std::vector<HalfSpace> outside = {
      {{-1, 0, 1}, 1}, {{0, -1, 1}, 1}, {{0, 0, -1}, 0}, {{1, 0, 0}, L}, {{0, 1, 0}, L}};
  std::vector<HalfSpace> alongX = outside, alongY = outside;
  AddCylinder(alongX, fn, 0, {0, -1, 1}, -1);
  AddCylinder(alongY, fn, 1, {-1, 0, 1}, -1);
  std::vector<HalfSpace> both = alongX;
  both.insert(both.end(), alongY.begin(), alongY.end());
  return ConvexPolytopeVolume(alongX) + ConvexPolytopeVolume(alongY) - ConvexPolytopeVolume(both) -
         2 * L * EdgeSliverArea(fn);
}

// The faceted cell: a band of height IBH - 2 HG whose cross-section is the square of side
// a = SIZE - 2 HG with its corners cut by EDGE along both sides, between two caps of height
// TBH that narrow to the face square of side f = a - 2 EDGE. At a fraction l of the way from
// the face to the band a cap's cross-section is the square of side f + 2 l EDGE with its
// corners cut by l EDGE, of area (f + 2 l E)^2 - 2 l^2 E^2; over l from 0 to 1 that averages
// f^2 + 2 f E + 2 E^2 / 3.
double FacetedCellVolume(const CellSizes& s) {
  double a = s.size - 2 * s.hg, f = a - 2 * s.edge, e = s.edge;
  return (a * a - 2 * e * e) * (s.ibh - 2 * s.hg) + 2 * s.tbh * (f * f + 2 * f * e + 2 * e * e / 3);
}

// The smooth cell: the square of side f grown by EDGE with rounded corners, each corner a
// quarter of the fn-gon of radius EDGE, so the four of them make up the whole fn-gon. The
// band extrudes it straight; each cap extrudes it while scaling it down to f / a, which over
// the height averages (1 + k + k^2) / 3 of the area for the scale k.
double SmoothCellVolume(const CellSizes& s, int fn) {
  double a = s.size - 2 * s.hg, f = a - 2 * s.edge, e = s.edge, k = f / a;
  double polygon = fn / 2.0 * e * e * std::sin(2 * pi / fn);
  double area = f * f + 4 * f * e + polygon;
  return area * (s.ibh - 2 * s.hg) + 2 * s.tbh * area * (1 + k + k * k) / 3;
}

// A bridge is 3 HG across and reaches HG / 2 into the flat middle of each cell's band, so
// what it adds is the box that spans the 2 HG gap.
double BridgeVolume(const CellSizes& s) {
  return 2 * s.hg * (s.size - 2 * s.edge - 2 * s.hg) * (s.ibh - 2 * s.hg);
}

// Each rail is a ridge of triangular cross-section, w = EDGE - HG to each side at the floor
// and T = TBH - HG high, running the length of the board, with a sloped end face at each
// end that reaches w beyond it: a prism of w T per unit length plus two end pyramids of base
// 2w by w and height T, (4/3) w^2 T together. Where two rails cross, also at the ends and
// corners of the board, both are the set of points within w (1 - z / T) of their line, so
// they share the pyramid of side 2w and height T, again (4/3) w^2 T. The rails stand on the
// floor plate, which spans exactly the base of the outer rails.
double BoardVolume(const CellSizes& s, double boardX, double boardY, double floor) {
  double w = s.edge - s.hg, t = s.tbh - s.hg, pyramid = 4.0 / 3 * w * w * t;
  double railsAlongY = boardX >= 0 ? std::floor(boardX) + 1 : 0;
  double railsAlongX = boardY >= 0 ? std::floor(boardY) + 1 : 0;
  double plate = (boardX * s.size + 2 * w) * (boardY * s.size + 2 * w) * floor;
  return plate + railsAlongY * (w * t * boardY * s.size + pyramid) +
         railsAlongX * (w * t * boardX * s.size + pyramid) - railsAlongY * railsAlongX * pyramid;
}

}  // namespace testsupport
