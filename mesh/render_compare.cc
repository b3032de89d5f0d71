// Compares the mesh builders with OpenSCAD's render of the same model.
//
//   mesh_render_compare MODEL.stl FN diamondgen SIZES DRAWING [SmoothDiamond]
//   mesh_render_compare MODEL.stl FN boardgen SIZES
//   mesh_render_compare MODEL.stl FN traygen FILE
//
// MODEL.stl is OpenSCAD's render, at $fn=FN, of what the program writes for these arguments;
// the tool builds the same solids from the same files and checks: the same number of parts,
// bounding boxes and volumes that agree, and a sampled symmetric Hausdorff distance between
// the two surfaces within the facets' deviation from the exact surface. Prints the figures;
// status 0 when all agree, 1 when not, 2 on a usage error.
//
// OpenSCAD 2021.01 writes STL coordinates with six significant digits ("%g"), so a coordinate
// c of its file is known only to within half a unit of its sixth digit, at most 5e-6*|c|:
// bounding boxes are compared with ours printed the same way, to 1e-6, and the Hausdorff
// distance allows that rounding. Its offset() works on a fixed-point grid of 2^-16 (Clipper's
// integer coordinates), so the rounded outlines of smooth cells stand up to that much off the
// exact outline (1.2e-5 measured): both allowances grow by that much for smooth cells. The
// tray's cavity and outside are offsets too, so they grow by as much for the tray.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "mesh/board_mesh.h"
#include "mesh/diamond_mesh.h"
#include "mesh/tray_mesh.h"
#include "pieces/finger_notches.h"
#include "pieces/piece_scan.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"
#include "tests/mesh_check.h"
#include "tests/render/stl_mesh.h"
#include "textscan/board_settings.h"
#include "textscan/input_text.h"
#include "textscan/object2d.h"
#include "textscan/size_settings.h"

namespace {

struct Tri {
  Vec3 a, b, c;
  Vec3 lo, hi;  // bounding box
};

Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 CrossV(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Tri MakeTri(Vec3 a, Vec3 b, Vec3 c) { return {a, b, c, Min(Min(a, b), c), Max(Max(a, b), c)}; }

// The point of triangle abc nearest p (Ericson, Real-Time Collision Detection, 5.1.5).
Vec3 Closest(Vec3 p, const Tri& t) {
  const Vec3 a = t.a, b = t.b, c = t.c;
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + (d1 / (d1 - d3)) * ab;
  const Vec3 cp = p - c;
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + (d2 / (d2 - d6)) * ac;
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    return b + ((d4 - d3) / ((d4 - d3) + (d5 - d6))) * (c - b);
  }
  const double denom = 1 / (va + vb + vc);
  return a + (vb * denom) * ab + (vc * denom) * ac;
}

double BoxDistance(Vec3 p, const Tri& t) {
  const double dx = std::max({t.lo.x - p.x, 0.0, p.x - t.hi.x});
  const double dy = std::max({t.lo.y - p.y, 0.0, p.y - t.hi.y});
  const double dz = std::max({t.lo.z - p.z, 0.0, p.z - t.hi.z});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Points spread over the surface, about `count` of them, a triangular grid on each triangle
// as fine as its share of the area asks for, and its corners.
std::vector<Vec3> Samples(const std::vector<Tri>& tris, double count) {
  double area = 0;
  for (const Tri& t : tris) area += std::sqrt(Dot(CrossV(t.b - t.a, t.c - t.a), CrossV(t.b - t.a, t.c - t.a))) / 2;
  std::vector<Vec3> points;
  for (const Tri& t : tris) {
    const Vec3 n = CrossV(t.b - t.a, t.c - t.a);
    const double share = std::sqrt(Dot(n, n)) / 2 / area * count;
    const int k = std::max(1, static_cast<int>(std::ceil(std::sqrt(2 * share))));
    for (int i = 0; i <= k; ++i) {
      for (int j = 0; i + j <= k; ++j) {
        const double u = static_cast<double>(i) / k, v = static_cast<double>(j) / k;
        points.push_back(t.a + u * (t.b - t.a) + v * (t.c - t.a));
      }
    }
  }
  return points;
}

// The largest distance from a point of `from` to the surface `to`.
double OneSidedDistance(const std::vector<Vec3>& from, const std::vector<Tri>& to) {
  double worst = 0;
  for (const Vec3& p : from) {
    double best = INFINITY;
    for (const Tri& t : to) {
      if (BoxDistance(p, t) >= best) continue;
      const Vec3 d = p - Closest(p, t);
      best = std::min(best, std::sqrt(Dot(d, d)));
    }
    worst = std::max(worst, best);
  }
  return worst;
}

int Usage() {
  std::fprintf(stderr,
               "usage: mesh_render_compare MODEL.stl FN diamondgen SIZES DRAWING [SmoothDiamond]\n"
               "       mesh_render_compare MODEL.stl FN boardgen SIZES\n"
               "       mesh_render_compare MODEL.stl FN traygen FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage();
  const std::string stlPath = argv[1];
  const int32_t fn = std::atoi(argv[2]);
  const std::string program = argv[3];
  const bool diamond = program == "diamondgen";
  const bool tray = program == "traygen";
  if (!diamond && !tray && program != "boardgen") return Usage();
  if (diamond ? argc < 6 : argc != 5) return Usage();
  const bool smooth = diamond && argc > 6;

  // Our solids, read from the same files as the program read them.
  Mesh ours;
  int parts = 0;
  double deviation = 0;  // of our facets and OpenSCAD's from the exact surface
  const InputText sizesText = LoadInputTextOrFail(argv[4]);
  const SizeSettings sizes = tray ? SizeSettings{} : ReadSizeSettings(sizesText);
  if (tray) {
    const TraySettings settings = ReadTraySettings(sizesText);
    static int8_t cells[MaxObjectCells];
    ReadDrawingOrFail(sizesText, Object2DCells(cells, MaxObjectCells));
    const int32_t height = Object2DHeight, width = height > 0 ? Object2DWidth : 0;
    const TrayRegion region = FindTrayRegion(cells, width, height);
    const std::string fault = TrayMeshFault(settings, region);
    if (!fault.empty()) {
      std::printf("FAILED: no tray mesh: %s\n", fault.c_str());
      return 1;
    }
    ours = BuildTrayMesh(settings, region, PlaceFingerNotches(cells, width, height), fn);
    parts = 1;
    // The rounded corners take as many facets as OpenSCAD's offset gives them, on the same
    // angles, and the notches are its very circles: the same points for every FN.
  } else if (diamond) {
    static int8_t cells[MaxObjectCells];
    const InputText drawing = LoadInputTextOrFail(argv[5]);
    ReadDrawingOrFail(drawing, Object2DCells(cells, MaxObjectCells));
    for (const Piece& piece : FindPieces(cells, Object2DWidth, Object2DHeight, sizes.SIZE)) {
      if (piece.value != 1) continue;
      ours.Append(BuildDiamondPieceMesh(piece.cells, Object2DHeight, sizes, smooth, fn));
      ++parts;
    }
    if (smooth) {
      // A chord of angle a is at most EDGE*(1-cos(a/2)) from its arc. Ours span a quarter
      // circle in equal parts; OpenSCAD's are 2*pi/fn, but for one shorter at each corner.
      const double ourAngle = std::numbers::pi / 2 / SmoothCornerSegments(fn);
      const double theirAngle = std::max(2 * std::numbers::pi / std::max(fn, 3), ourAngle);
      deviation = sizes.EDGE * (1 - std::cos(std::max(ourAngle, theirAngle) / 2));
      // With whole quarters both take the same points of the arcs: only rounding apart.
      if (fn % 4 == 0) deviation = 0;
    }
  } else {
    const BoardSettings board = ReadBoardSettings(sizesText);
    if (const char* fault = BoardFault(sizes, board)) {
      std::printf("FAILED: no board mesh: %s\n", fault);
      return 1;
    }
    ours = BuildBoardMesh(sizes, board);
    parts = 1;
  }
  const MeshReport ourReport = CheckMesh(ours);

  StlMesh theirs;
  std::string error;
  if (!ReadStlFile(stlPath, theirs, error)) {
    std::printf("FAILED: %s: %s\n", stlPath.c_str(), error.c_str());
    return 1;
  }
  const StlReport theirReport = CheckStlMesh(theirs);

  std::vector<Tri> ourTris, theirTris;
  for (const Triangle& t : ours.triangles) {
    ourTris.push_back(MakeTri(ours.vertices[t[0]], ours.vertices[t[1]], ours.vertices[t[2]]));
  }
  for (const auto& f : theirs.facets) {
    auto at = [&](int32_t i) {
      const Point3& p = theirs.points[i];
      return Vec3{p[0], p[1], p[2]};
    };
    theirTris.push_back(MakeTri(at(f[0]), at(f[1]), at(f[2])));
  }
  Box theirBox{theirTris.front().lo, theirTris.front().hi};
  for (const Tri& t : theirTris) theirBox = {Min(theirBox.min, t.lo), Max(theirBox.max, t.hi)};
  const Box ourBox = BoundingBox(ours);

  bool ok = true;
  std::printf("parts: ours %d (%d apart), OpenSCAD %d\n", parts, ourReport.components,
              theirReport.parts);
  if (parts != theirReport.parts || ourReport.components != parts) ok = false;

  // Our box as OpenSCAD would print it (six significant digits) must agree to 1e-6; where
  // rounded outlines stand on the box's sides, to within OpenSCAD's fixed-point grid too.
  double magnitude = 0;
  for (const Vec3& v : {ourBox.min, ourBox.max}) {
    magnitude = std::max({magnitude, std::abs(v.x), std::abs(v.y), std::abs(v.z)});
  }
  const double printed = 5e-6 * magnitude;
  const double grid = smooth || tray ? std::ldexp(1.0, -16) : 0;
  const double boxTolerance = 1e-6 + grid;
  const double ours6[6] = {ourBox.min.x, ourBox.min.y, ourBox.min.z, ourBox.max.x, ourBox.max.y, ourBox.max.z};
  const double theirs6[6] = {theirBox.min.x, theirBox.min.y, theirBox.min.z, theirBox.max.x, theirBox.max.y, theirBox.max.z};
  double boxError = 0;
  for (int i = 0; i < 6; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", ours6[i]);
    boxError = std::max(boxError, std::abs(std::strtod(text, nullptr) - theirs6[i]));
  }
  std::printf("bounding boxes: ours [%.9g %.9g %.9g] - [%.9g %.9g %.9g], printed as OpenSCAD "
              "prints, largest difference %.3g (tolerance %.3g)\n",
              ours6[0], ours6[1], ours6[2], ours6[3], ours6[4], ours6[5], boxError, boxTolerance);
  if (boxError > boxTolerance) ok = false;

  const double volumeError = std::abs(ourReport.volume - theirReport.volume) / theirReport.volume;
  std::printf("volumes: ours %.9g, OpenSCAD %.9g, relative difference %.3g (tolerance 0.005)\n",
              ourReport.volume, theirReport.volume, volumeError);
  if (!(volumeError <= 0.005)) ok = false;

  const double hausdorff = std::max(OneSidedDistance(Samples(ourTris, 20000), theirTris),
                                    OneSidedDistance(Samples(theirTris, 20000), ourTris));
  const double hausdorffTolerance = deviation + std::sqrt(3.0) * printed + 2 * grid;
  std::printf("Hausdorff distance (sampled): %.3g (facets' deviation %.3g, tolerance %.3g)\n",
              hausdorff, deviation, hausdorffTolerance);
  if (hausdorff > hausdorffTolerance) ok = false;

  if (!ourReport.closed || !ourReport.faults.empty()) {
    std::printf("our mesh: %s\n", ourReport.faults.c_str());
    ok = false;
  }
  std::printf(ok ? "ok\n" : "FAILED\n");
  return ok ? 0 : 1;
}
