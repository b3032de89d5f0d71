// The meshes held against the generators' own models: every point of a piece mesh that lies
// on a chamfered level is a point of piecegen's polyhedron (and the chamfered body has exactly
// its points), every point of a rounded form lies on the exact surface, and the faceted
// diamond cell is diamondgen's module, point for point.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diamondgen/diamond_module.h"
#include "mesh/diamond_mesh.h"
#include "mesh/piece_mesh.h"
#include "piecegen/inset_polyhedron.h"
#include "piecegen/prism_polyhedron.h"
#include "pieces/piece_scan.h"
#include "testsupport/mesh_check.h"
#include "testsupport/piece_shapes.h"
#include "testsupport/polyhedron_mesh.h"
#include "testsupport/test_support.h"

namespace {

using mesh::BuildDiamondPieceMesh;
using mesh::BuildPieceMesh;
using mesh::Mesh;
using mesh::Vec3;
using pieces::CornerInwardX;
using pieces::CornerInwardY;
using pieces::OutlineVertex;
using pieces::Piece;
using pieces::PieceGap;
using pieces::PieceOutline;
using testsupport::Captured;
using testsupport::PieceShape;
using testsupport::PolyhedronMesh;
using testsupport::ReadPolyhedron;

constexpr double ZBottom = testsupport::ShapeZBottom;
constexpr double ZTop = testsupport::ShapeZTop;
constexpr double ER = testsupport::ShapeER;

// ---- The exact solid, from the outline: distance from a point to the core prism ----

// The core of the rounded forms: the outline moved in by ER and the gap, between the levels
// ER and the gap inside the faces.
struct Core {
  std::vector<std::array<double, 2>> polygon;
  double z0, z1;
};

Core CoreOf(const PieceOutline& outline, int32_t type) {
  const double in = ER + testsupport::ShapeGap(type);
  Core core{{}, ZBottom + in, ZTop - in};
  for (const OutlineVertex& v : outline.vertices) {
    core.polygon.push_back({v.x + ((v.flags & CornerInwardX) ? in : -in),
                            v.y + ((v.flags & CornerInwardY) ? in : -in)});
  }
  return core;
}

double DistanceToCore(const Core& core, const Vec3& p) {
  // Horizontal distance to the polygon: 0 inside (by crossings), else to the nearest edge.
  bool inside = false;
  double best = 1e300;
  const size_t n = core.polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const auto a = core.polygon[i], b = core.polygon[(i + 1) % n];
    if ((a[1] > p.y) != (b[1] > p.y) && p.x < a[0] + (p.y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) {
      inside = !inside;
    }
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double t =
        std::clamp(((p.x - a[0]) * dx + (p.y - a[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(p.x - a[0] - t * dx, p.y - a[1] - t * dy));
  }
  const double horizontal = inside ? 0 : best;
  const double vertical = std::max({core.z0 - p.z, p.z - core.z1, 0.0});
  return std::hypot(horizontal, vertical);
}

// The points of piecegen's polyhedron for the piece, evaluated.
std::vector<std::array<double, 3>> ModelPoints(const PieceOutline& outline, int32_t type) {
  const std::string text = Captured([&] {
    if (type <= 1) {
      WritePrismPolyhedron(outline, ZBottom, ZTop, type & 1);
    } else {
      WriteInsetPolyhedron(outline, ZBottom, ZTop, type & 1);
    }
  });
  return ReadPolyhedron(text, {{"ER", ER}, {"HG", PieceGap}}).points;
}

bool NearModelPoint(const std::vector<std::array<double, 3>>& points, const Vec3& v) {
  for (const auto& p : points) {
    if (std::fabs(p[0] - v.x) < 1e-9 && std::fabs(p[1] - v.y) < 1e-9 &&
        std::fabs(p[2] - v.z) < 1e-9)
      return true;
  }
  return false;
}

// Every vertex of a rounded form lies ER from the core (on a cylinder or sphere of radius ER
// around it), or at a chamfered level is a point of the chamfered body; every vertex of the
// other forms is a point of piecegen's polyhedron.
void CheckPointsOfDrawing(const PieceShape& shape, int32_t type, int32_t segments) {
  SCOPED_TRACE(shape.name + ", type " + std::to_string(type) + ", segments " +
               std::to_string(segments));
  const std::vector<Piece> pieces = testsupport::PiecesOf(testsupport::CellsOf(shape));
  for (size_t p = 0; p < pieces.size(); ++p) {
    SCOPED_TRACE("piece " + std::to_string(p));
    const PieceOutline& outline = pieces[p].outline;
    const Mesh mesh = BuildPieceMesh(outline, testsupport::ShapeSettings(type), segments);
    const auto points = ModelPoints(outline, type > 3 ? 2 + (type & 1) : type);
    const Core core = CoreOf(outline, type);
    int off = 0;
    for (const Vec3& v : mesh.vertices) {
      const bool chamferBelow = type <= 5 && v.z <= core.z0 + 1e-9;
      const bool chamferAbove = (type <= 3 || type >= 8) && v.z >= core.z1 - 1e-9;
      const bool onModel = (chamferBelow || chamferAbove) && NearModelPoint(points, v);
      const bool onRound = type > 3 && std::fabs(DistanceToCore(core, v) - ER) < 1e-9;
      if (!onModel && !onRound) ++off;
    }
    EXPECT_EQ(off, 0);
  }
}

constexpr int32_t Types[] = {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

TEST(PieceMeshAgainstModel, PointsOnTheModelOrTheExactSurface) {
  for (const PieceShape& shape : testsupport::PieceShapes()) {
    for (int32_t type : Types) {
      for (int32_t segments : {4, 7, 8, 40}) CheckPointsOfDrawing(shape, type, segments);
    }
  }
}

TEST(PieceMeshAgainstModel, PointsOfRandomDrawings) {
  for (const PieceShape& shape : testsupport::RandomPieceShapes(60)) {
    for (int32_t type : Types) CheckPointsOfDrawing(shape, type, type > 3 ? 6 : 4);
  }
}

// The chamfered body has exactly the points of piecegen's polyhedron, one for one.
TEST(PieceMeshAgainstModel, ChamferedBodyHasTheModelsPoints) {
  for (const PieceShape& shape : testsupport::PieceShapes()) {
    for (int32_t type : {0, 1, 2, 3}) {
      SCOPED_TRACE(shape.name + ", type " + std::to_string(type));
      for (const Piece& piece : testsupport::PiecesOf(testsupport::CellsOf(shape))) {
        const Mesh mesh = BuildPieceMesh(piece.outline, testsupport::ShapeSettings(type), 40);
        auto points = ModelPoints(piece.outline, type);
        std::vector<std::array<double, 3>> ours;
        for (const Vec3& v : mesh.vertices) ours.push_back({v.x, v.y, v.z});
        ASSERT_EQ(ours.size(), points.size());
        auto key = [](const std::array<double, 3>& p) {
          return std::array<long long, 3>{std::llround(p[0] * 1e6), std::llround(p[1] * 1e6),
                                          std::llround(p[2] * 1e6)};
        };
        auto byKey = [&](const auto& a, const auto& b) { return key(a) < key(b); };
        std::sort(ours.begin(), ours.end(), byKey);
        std::sort(points.begin(), points.end(), byKey);
        for (size_t i = 0; i < ours.size(); ++i) {
          for (int a = 0; a < 3; ++a) EXPECT_NEAR(ours[i][a], points[i][a], 1e-9);
        }
      }
    }
  }
}

// ---- The diamond pieces ----

const SizeSettings Sizes{0.2, 12, 2, 5, 2.5};

std::map<std::string, double> ModelValues(const SizeSettings& s) {
  return {{"HG", s.HG}, {"SIZE", s.SIZE}, {"EDGE", s.EDGE}, {"IBH", s.IBH}, {"TBH", s.TBH}};
}

// The faceted cell is the model's polyhedron, point for point, placed where the model places
// the square of its row and column.
TEST(DiamondMeshAgainstModel, FacetedCellHasTheModelsPoints) {
  const PolyhedronMesh model =
      ReadPolyhedron(Captured([] { WriteDiamondModule(false); }), ModelValues(Sizes));
  const Mesh mesh = BuildDiamondPieceMesh({{1, 2}}, 4, Sizes, false, 0);
  ASSERT_EQ(mesh.vertices.size(), model.points.size());
  std::vector<std::array<double, 3>> got, want;
  for (const Vec3& v : mesh.vertices) got.push_back({v.x, v.y, v.z});
  for (const auto& p : model.points)
    want.push_back({p[0] + 2 * Sizes.SIZE, p[1] + 2 * Sizes.SIZE, p[2]});
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

// The faceted cell encloses the model's volume, at the sizes the diamond mesh tests build
// their pieces with.
TEST(DiamondMeshAgainstModel, FacetedCellHasTheModelsVolume) {
  const SizeSettings sizes[] = {
      Sizes, {0.01, 10, 1, 4, 2}, {0.1, 10, 2.3, 0.3, 0.5}, {0.5, 5, 0.2, 8, 3}};
  for (const SizeSettings& s : sizes) {
    SCOPED_TRACE(s.HG);
    const double model = std::abs(testsupport::SignedVolume(
        ReadPolyhedron(Captured([] { WriteDiamondModule(false); }), ModelValues(s))));
    const double ours =
        testsupport::CheckMesh(BuildDiamondPieceMesh({{0, 0}}, 1, s, false, 0)).volume;
    EXPECT_NEAR(ours, model, 1e-9 * model);
  }
}

}  // namespace
