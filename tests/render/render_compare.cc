// Compares the mesh builders with OpenSCAD's render of the generators' models of the same
// files:
//
//   render_compare MODEL.stl FN piecegen INPUT
//   render_compare MODEL.stl FN diamondgen SIZES DRAWING [SmoothDiamond]
//   render_compare MODEL.stl FN boardgen SIZES
//   render_compare MODEL.stl FN traygen FILE
//   render_compare MODEL.stl FN labels INPUT top|bottom DEPTH
//
// MODEL.stl is OpenSCAD's render, at $fn=FN, of what the program writes for these arguments;
// the tool builds the same solids from the same files and checks: each of ours closed,
// outward-facing and in one part; as many parts in the render; bounding boxes that agree;
// volumes within 0.5 %; and a sampled symmetric Hausdorff distance between the two surfaces
// within the facets' deviation from the exact surface and OpenSCAD's rounding. piecegen's
// pieces are compared one by one, each with the part of the render whose box centre is
// nearest its own (each piece's figures on their own); the other models whole. Prints one
// line per comparison; status 0 when all agree, 1 when not or on an input fault, 2 on a
// usage error. labels: the one piece of INPUT with its label engraved DEPTH deep, as polymesh
// pieces --labels makes it, against piecegen's model of it less the linear_extrude of text()
// that label_scad writes; the facets' deviation is then also the two outlines' of the glyphs.
//
// The allowances, all for what OpenSCAD 2021.01 does to the exact solid:
// - It writes STL coordinates with six significant digits ("%g"), so a coordinate c of its
//   file is known only to within half a unit of its sixth digit, at most 5e-6*|c|: our
//   boxes are printed the same way before they are compared, and the Hausdorff distance
//   allows sqrt(3)*5e-6 times the largest coordinate (|c| at least 1), as far as a point
//   moves when each of its coordinates does.
// - Before that it converts the exact result to floating point its own way, which moves a
//   coordinate of piecegen's pieces by up to about 1e-6 (0.05 comes out as 0.0499992): the
//   boxes agree to 1e-6, and the pieces' Hausdorff distance allows 1e-6 more. The corners
//   of the boxes are round numbers that survive both.
// - Its offset() works on a fixed-point grid of 2^-16 (Clipper's integer coordinates), so
//   the rounded outlines of smooth diamond cells stand up to that much off the exact outline
//   (1.2e-5 measured): both the box's and the distance's allowance grow by that much (the
//   distance's twice, for a point on either surface). The tray's cavity and outside are
//   offsets too, so they grow by as much for the tray.
// - Facets: where both surfaces take the same points of a curve (or have no curve), only
//   the rounding above is allowed; otherwise the facets' deviation, set by each model's
//   reader below.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "mesh/board_mesh.h"
#include "mesh/diamond_mesh.h"
#include "mesh/mesh.h"
#include "mesh/openscad_arcs.h"
#include "mesh/piece_label.h"
#include "mesh/piece_mesh.h"
#include "mesh/tray_mesh.h"
#include "pieces/finger_notches.h"
#include "pieces/piece_scan.h"
#include "pieces/polymino_settings.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"
#include "puzzle_version.h"
#include "tests/render/labelled_piece.h"
#include "tests/render/stl_mesh.h"
#include "tests/render/surface_distance.h"
#include "testsupport/mesh_check.h"
#include "textscan/board_settings.h"
#include "textscan/input_text.h"
#include "textscan/object2d.h"
#include "textscan/size_settings.h"

using mesh::BoardFault;
using mesh::BoundingBox;
using mesh::Box;
using mesh::BuildBoardMesh;
using mesh::BuildDiamondPieceMesh;
using mesh::BuildPieceMesh;
using mesh::BuildTrayMesh;
using mesh::Mesh;
using mesh::QuarterSegments;
using mesh::SmoothCornerSegments;
using mesh::TrayMeshFault;
using mesh::Vec3;
using pieces::FindPieces;
using pieces::FindTrayRegion;
using pieces::Piece;
using pieces::PlaceFingerNotches;
using pieces::PolyminoSettings;
using pieces::ReadPolyminoSettings;
using pieces::ReadTraySettings;
using pieces::TrayRegion;
using pieces::TraySettings;
using testsupport::CheckMesh;
using testsupport::MeshReport;

namespace {

constexpr double BoxTolerance = 1e-6;
constexpr double VolumeTolerance = 0.005;

const char* const UsageText =
    "usage: render_compare MODEL.stl FN piecegen INPUT\n"
    "       render_compare MODEL.stl FN diamondgen SIZES DRAWING [SmoothDiamond]\n"
    "       render_compare MODEL.stl FN boardgen SIZES\n"
    "       render_compare MODEL.stl FN traygen FILE\n"
    "       render_compare MODEL.stl FN labels INPUT top|bottom DEPTH\n"
    "Compares the meshes built from the files with OpenSCAD's render MODEL.stl, at $fn=FN,\n"
    "of the program's model of them.\n";

// Our solids for one model, and what the comparison allows.
struct Solids {
  std::vector<Mesh> meshes;
  // Each solid with its own part of the render, else all of them with the whole render.
  bool partByPart = false;
  // How far the facets of the two surfaces may stand apart, beyond the rounding.
  double deviation = 0;
  // OpenSCAD's own floating-point conversion of the coordinates.
  double conversion = 0;
  // OpenSCAD's offset() grid, where the model's outlines come from offset().
  double grid = 0;
  Sampling sampling{Sampling::Count, 20000};
  // A builder refused the files: why, and no meshes.
  std::string fault;
  // A part of space held to an allowance of its own, sampled more finely: the label's pocket.
  bool focused = false;
  Box focus{};
  double focusDeviation = 0;
  Sampling focusSampling{Sampling::Spacing, 0.05};
};

// How far the plane of the sphere facet next to the equator and the meridian lies inside a
// unit sphere cut into q segments per quarter: the widest facet, whose middle lies deepest.
double SphereFacetDepth(int32_t q) {
  const double b = std::numbers::pi / 2 / q;
  const Vec3 a{1, 0, 0}, along{std::cos(b), std::sin(b), 0}, up{std::cos(b), 0, std::sin(b)};
  const Vec3 u = along - a, w = up - a;
  const Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
  return 1 - std::fabs(n.x) / std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
}

Solids PieceSolids(const char* inputPath, int32_t fn) {
  const InputText text = LoadInputTextOrFail(inputPath);
  const PolyminoSettings settings = ReadPolyminoSettings(text);
  static int8_t cells[MaxObjectCells];
  ReadDrawingOrFail(text, Object2DCells(cells, MaxObjectCells));
  Solids solids;
  for (const Piece& piece :
       FindPieces(cells, Object2DWidth, Object2DHeight, settings.PolyminoSquareSize)) {
    solids.meshes.push_back(BuildPieceMesh(piece.outline, settings, fn));
  }
  solids.partByPart = true;
  const double er = settings.PolyminoSquareSize / 10;
  // Both surfaces have their vertices on the exact surface. With fn a multiple of 4 their
  // cylinders have the same facets, and the surfaces stay within one facet's sagitta of each
  // other. With another fn OpenSCAD's circles are turned against the faces, so the two
  // facet patterns differ everywhere, and the bound is the larger deviation of the two from
  // the exact surface: the sagitta, or the middle of the meshes' widest sphere facet. Types
  // 0 to 3 have no curve.
  double sagitta = er * (1 - std::cos(std::numbers::pi / fn));
  if (fn % 4 != 0) sagitta = std::max(sagitta, er * SphereFacetDepth(QuarterSegments(fn)));
  solids.deviation = settings.PolyminoType <= 3 ? 0 : sagitta;
  solids.conversion = BoxTolerance;
  solids.sampling = {Sampling::Spacing, er / 4};
  return solids;
}

Solids DiamondSolids(const char* sizesPath, const char* drawingPath, bool smooth, int32_t fn) {
  const SizeSettings sizes = ReadSizeSettings(LoadInputTextOrFail(sizesPath));
  static int8_t cells[MaxObjectCells];
  ReadDrawingOrFail(LoadInputTextOrFail(drawingPath), Object2DCells(cells, MaxObjectCells));
  Solids solids;
  // diamondgen draws the pieces of value 1.
  for (const Piece& piece : FindPieces(cells, Object2DWidth, Object2DHeight, sizes.SIZE)) {
    if (piece.value != 1) continue;
    solids.meshes.push_back(BuildDiamondPieceMesh(piece.cells, Object2DHeight, sizes, smooth, fn));
  }
  if (smooth) {
    // A chord of angle a is at most EDGE*(1-cos(a/2)) from its arc. Ours span a quarter
    // circle in equal parts; OpenSCAD's are 2*pi/fn, but for one shorter at each corner.
    // With whole quarters both take the same points of the arcs: only rounding apart.
    const double ourAngle = std::numbers::pi / 2 / SmoothCornerSegments(fn);
    const double theirAngle = std::max(2 * std::numbers::pi / fn, ourAngle);
    solids.deviation =
        fn % 4 == 0 ? 0 : sizes.EDGE * (1 - std::cos(std::max(ourAngle, theirAngle) / 2));
    solids.grid = std::ldexp(1.0, -16);
  }
  return solids;
}

// The board is planar: nothing but the rounding.
Solids BoardSolids(const char* sizesPath) {
  const InputText text = LoadInputTextOrFail(sizesPath);
  const SizeSettings sizes = ReadSizeSettings(text);
  const BoardSettings board = ReadBoardSettings(text);
  Solids solids;
  if (std::string fault; BoardFault(sizes, board, &fault)) {
    solids.fault = "no board mesh: " + fault;
  } else {
    solids.meshes.push_back(BuildBoardMesh(sizes, board));
  }
  return solids;
}

Solids TraySolids(const char* path, int32_t fn) {
  const InputText text = LoadInputTextOrFail(path);
  const TraySettings settings = ReadTraySettings(text);
  static int8_t cells[MaxObjectCells];
  ReadDrawingOrFail(text, Object2DCells(cells, MaxObjectCells));
  const int32_t height = Object2DHeight, width = height > 0 ? Object2DWidth : 0;
  const TrayRegion region = FindTrayRegion(cells, width, height);
  Solids solids;
  std::string fault = "no piece cells";
  Mesh tray;
  if (region.Empty() || TrayMeshFault(settings, region, &fault) ||
      !BuildTrayMesh(settings, region, PlaceFingerNotches(cells, width, height), fn, &tray,
                     &fault)) {
    solids.fault = "no tray mesh: " + fault;
    return solids;
  }
  solids.meshes.push_back(std::move(tray));
  // The rounded corners take as many facets as OpenSCAD's offset gives them, on the same
  // angles, and the notches are its very circles: the same points for every FN.
  solids.grid = std::ldexp(1.0, -16);
  return solids;
}

// The piece's with its label: the pocket's walls stand where the outlines of the glyphs run,
// which differ by their deviation; elsewhere the piece's own allowance holds.
Solids LabelSolids(const char* inputPath, int32_t fn, bool bottom, double depth) {
  Solids solids = PieceSolids(inputPath, fn);
  solids.meshes.clear();
  LabelledPiece piece;
  if (!LabelPiece(inputPath, fn, bottom, depth, &piece, &solids.fault)) return solids;
  const double outline = LabelOutlineDeviation(piece, &solids.fault);
  if (outline < 0) return solids;
  solids.deviation = std::max(solids.deviation, outline);
  // Around the pocket both surfaces are the flat face, the walls and the floor: there only
  // the outlines of the glyphs differ, however far the piece's curves do elsewhere.
  Box box{{INFINITY, INFINITY, 0}, {-INFINITY, -INFINITY, 0}};
  for (const auto& contour : piece.label.contours) {
    for (const mesh::Point2& p : contour) {
      box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), 0};
      box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), 0};
    }
  }
  const double reach = mesh::LabelMargin / 2, floorZ = piece.faceZ + (bottom ? depth : -depth);
  solids.focused = true;
  solids.focus = {{box.min.x - reach, box.min.y - reach, std::min(piece.faceZ, floorZ) - 0.01},
                  {box.max.x + reach, box.max.y + reach, std::max(piece.faceZ, floorZ) + 0.01}};
  solids.focusDeviation = outline;
  solids.meshes.push_back(std::move(piece.solid));
  return solids;
}

Vec3 Centre(const Box& box) { return 0.5 * (box.min + box.max); }

double Distance2(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// One of our solids against its counterpart in the render; prints the figures and tells
// whether they agree.
bool Compare(const char* what, const Mesh& ours, double ourVolume, const Mesh& theirs,
             const Solids& solids) {
  const Box box = BoundingBox(ours), other = BoundingBox(theirs);
  const double ours6[6] = {box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
  const double theirs6[6] = {other.min.x, other.min.y, other.min.z,
                             other.max.x, other.max.y, other.max.z};
  double boxError = 0, size = 1;
  for (int i = 0; i < 6; ++i) {
    // Ours as OpenSCAD would print it.
    char text[32];
    std::snprintf(text, sizeof text, "%g", ours6[i]);
    boxError = std::max(boxError, std::fabs(std::strtod(text, nullptr) - theirs6[i]));
    size = std::max(size, std::fabs(ours6[i]));
  }
  const double boxTolerance = BoxTolerance + solids.grid;

  const double theirVolume = CheckMesh(theirs).volume;
  const double volumeError = std::fabs(ourVolume - theirVolume) / theirVolume;

  const double distance = HausdorffDistance(ours, theirs, solids.sampling);
  const double distanceTolerance =
      solids.deviation + std::sqrt(3.0) * 5e-6 * size + solids.conversion + 2 * solids.grid;

  bool pass =
      boxError <= boxTolerance && volumeError <= VolumeTolerance && distance <= distanceTolerance;
  if (solids.focused) {
    const double near = HausdorffDistance(ours, theirs, solids.focusSampling, &solids.focus);
    const double nearTolerance =
        solids.focusDeviation + std::sqrt(3.0) * 5e-6 * size + solids.conversion + 2 * solids.grid;
    pass = pass && near <= nearTolerance;
    std::printf("%s %s: around the label Hausdorff distance %.6g (limit %.6g)\n",
                near <= nearTolerance ? "ok" : "FAILED:", what, near, nearTolerance);
  }
  std::printf(
      "%s %s: box [%.9g %.9g %.9g] - [%.9g %.9g %.9g] off by %.3g (limit %.3g), "
      "volume %.9g against %.9g (%.3g %%, limit %.3g %%), Hausdorff distance %.6g "
      "(limit %.6g, of which facets' deviation %.6g)\n",
      pass ? "ok" : "FAILED:", what, ours6[0], ours6[1], ours6[2], ours6[3], ours6[4], ours6[5],
      boxError, boxTolerance, ourVolume, theirVolume, 100 * volumeError, 100 * VolumeTolerance,
      distance, distanceTolerance, solids.deviation);
  return pass;
}

int Usage() {
  std::fputs(UsageText, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(UsageText, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("render_compare %s\n", PUZZLE_VERSION);
    return 0;
  }
  if (argc < 5) return Usage();
  const char* stlPath = argv[1];
  char* end = nullptr;
  const long fnValue = std::strtol(argv[2], &end, 10);
  if (end == argv[2] || *end != '\0' || fnValue < 3 || fnValue > 100000) {
    std::fprintf(stderr, "render_compare: FN must be a whole number from 3 to 100000\n");
    return Usage();
  }
  const auto fn = static_cast<int32_t>(fnValue);
  const std::string program = argv[3];
  Solids solids;
  if (program == "piecegen" && argc == 5) {
    solids = PieceSolids(argv[4], fn);
  } else if (program == "diamondgen" && (argc == 6 || argc == 7)) {
    if (argc == 7 && std::strcmp(argv[6], "SmoothDiamond") != 0) return Usage();
    solids = DiamondSolids(argv[4], argv[5], argc == 7, fn);
  } else if (program == "boardgen" && argc == 5) {
    solids = BoardSolids(argv[4]);
  } else if (program == "traygen" && argc == 5) {
    solids = TraySolids(argv[4], fn);
  } else if (program == "labels" && argc == 7) {
    const std::string face = argv[5];
    if (face != "top" && face != "bottom") return Usage();
    solids = LabelSolids(argv[4], fn, face == "bottom", std::atof(argv[6]));
  } else {
    return Usage();
  }
  if (!solids.fault.empty()) {
    std::printf("FAILED: %s\n", solids.fault.c_str());
    return 1;
  }

  StlMesh stl;
  std::string error;
  if (!ReadStlFile(stlPath, stl, error)) {
    std::printf("FAILED: %s: %s\n", stlPath, error.c_str());
    return 1;
  }
  const Mesh theirs = MeshOfStl(stl);
  const std::vector<Mesh> theirParts = Parts(theirs);

  bool ok = true;
  std::vector<double> volumes;
  for (size_t s = 0; s < solids.meshes.size(); ++s) {
    const MeshReport report = CheckMesh(solids.meshes[s]);
    volumes.push_back(report.volume);
    if (!report.closed || report.components != 1 || !(report.volume > 0)) {
      std::printf("FAILED: our solid %zu: %d parts, volume %.9g\n%s", s, report.components,
                  report.volume, report.faults.c_str());
      ok = false;
    }
  }
  const bool sameParts = theirParts.size() == solids.meshes.size();
  std::printf("%s parts: ours %zu, OpenSCAD %zu\n",
              sameParts ? "ok" : "FAILED:", solids.meshes.size(), theirParts.size());
  ok = ok && sameParts;

  if (solids.partByPart) {
    if (!sameParts) return 1;
    std::vector<bool> taken(theirParts.size(), false);
    for (size_t s = 0; s < solids.meshes.size(); ++s) {
      const Vec3 centre = Centre(BoundingBox(solids.meshes[s]));
      size_t match = 0;
      double nearest = INFINITY;
      for (size_t t = 0; t < theirParts.size(); ++t) {
        const double d = Distance2(Centre(BoundingBox(theirParts[t])), centre);
        if (!taken[t] && d < nearest) {
          nearest = d;
          match = t;
        }
      }
      taken[match] = true;
      const std::string what = "piece " + std::to_string(s);
      ok = Compare(what.c_str(), solids.meshes[s], volumes[s], theirParts[match], solids) && ok;
    }
  } else {
    Mesh ours;
    double volume = 0;
    for (size_t s = 0; s < solids.meshes.size(); ++s) {
      ours.Append(solids.meshes[s]);
      volume += volumes[s];
    }
    ok = Compare("model", ours, volume, theirs, solids) && ok;
  }
  std::printf(ok ? "ok\n" : "FAILED\n");
  return ok ? 0 : 1;
}
