// The piece solids as properties over many drawings, every type and a few segment counts:
// sound closed meshes, vertices on the exact surface, volumes from closed forms worked out
// from the drawing's cells. The points of the meshes are held against piecegen's models in
// tests/mesh_against_models_test.cc.
#include "mesh/piece_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mesh/openscad_arcs.h"
#include "pieces/piece_scan.h"
#include "testsupport/mesh_check.h"
#include "testsupport/piece_measure.h"
#include "testsupport/piece_shapes.h"
#include "testsupport/solid_volume.h"

namespace mesh {

using pieces::Piece;
using pieces::PieceOutline;
using testsupport::CellRows;
using testsupport::CellsOf;
using testsupport::ChamferedVolume;
using testsupport::CheckMesh;
using testsupport::Fishbone;
using testsupport::MeasurePieces;
using testsupport::Outline;
using testsupport::OutlineMeasure;
using testsupport::PieceShape;
using testsupport::PieceShapes;
using testsupport::PiecesOf;
using testsupport::PrismVolume;
using testsupport::RandomPieceShapes;
using testsupport::ScaledOutline;
using testsupport::SolidFaults;

namespace {

constexpr double Size = testsupport::ShapeSize;
constexpr double ZBottom = testsupport::ShapeZBottom;
constexpr double ZTop = testsupport::ShapeZTop;
constexpr double ER = testsupport::ShapeER;
constexpr auto Gap = testsupport::ShapeGap;
constexpr auto Settings = testsupport::ShapeSettings;

// ---- Volumes in closed form, from the cells ----

// The faceted quarter circle of radius 1 in q segments, as profile points (outward, up).
struct Profile {
  double area;     // of the quarter polygon with the centre
  double overlap;  // integral of the outward reach squared over the height: where two
                   // edge profiles cross at an inner corner
  double eighth;   // the faceted eighth sphere of rows and columns of the profile
};

Profile ProfileOf(int q) {
  std::vector<double> c(q + 1), s(q + 1);
  for (int i = 0; i <= q; ++i) {
    c[i] = std::cos(std::numbers::pi / 2 * i / q);
    s[i] = std::sin(std::numbers::pi / 2 * i / q);
  }
  Profile p{q / 2.0 * std::sin(std::numbers::pi / (2 * q)), 0, 0};
  for (int i = 0; i < q; ++i) {
    p.overlap += (s[i + 1] - s[i]) * (c[i] * c[i] + c[i] * c[i + 1] + c[i + 1] * c[i + 1]) / 3;
  }
  // Cones from the centre over the sphere's facets: quads between two rows and two
  // columns, triangles at the pole.
  auto point = [&](int i, int j) { return std::array<double, 3>{c[i] * c[j], c[i] * s[j], s[i]}; };
  auto cone = [](std::array<double, 3> a, std::array<double, 3> b, std::array<double, 3> d) {
    return std::fabs(a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) +
                     a[2] * (b[0] * d[1] - b[1] * d[0])) /
           6;
  };
  for (int i = 0; i < q; ++i) {
    for (int j = 0; j < q; ++j) {
      p.eighth += cone(point(i, j), point(i, j + 1), point(i + 1, j + 1));
      if (i + 1 < q) p.eighth += cone(point(i, j), point(i + 1, j + 1), point(i + 1, j));
    }
  }
  return p;
}

// The faceted solid by layers: the middle (cross-section: the core with a slab along every
// edge and a faceted quarter disc at every outer corner) and each level (the core's column,
// the edge profile along every core edge, the eighth sphere at outer corners, less the
// overlap of the two profiles at inner corners). A chamfered level is the profile of one
// segment.
double FacetedVolume(const OutlineMeasure& cells, int32_t type, int32_t segments) {
  const double gap = Gap(type);
  const Outline core = ScaledOutline(cells, Size, ER + gap);
  const double height = ZTop - ZBottom - 2 * gap - 2 * ER;
  const int q = type <= 3 ? 1 : QuarterSegments(segments);
  const Profile round = ProfileOf(q), chamfer = ProfileOf(1);
  double volume = (core.area + core.perimeter * ER - core.concave * ER * ER +
                   core.convex * round.area * ER * ER) *
                  height;
  const bool roundBottom = type > 5, roundTop = type >= 4 && type <= 7;
  for (bool rounded : {roundBottom, roundTop}) {
    const Profile& p = rounded ? round : chamfer;
    volume += core.area * ER + p.area * ER * ER * core.perimeter +
              (core.convex * p.eighth - core.concave * p.overlap) * ER * ER * ER;
  }
  return volume;
}

// Builds every piece of the drawing and checks what holds for every form.
void CheckDrawing(const PieceShape& lines, int32_t type, int32_t segments, bool intersections) {
  SCOPED_TRACE(lines.name + ", type " + std::to_string(type) + ", segments " +
               std::to_string(segments));
  const CellRows drawing = CellsOf(lines);
  const std::vector<OutlineMeasure> measures = MeasurePieces(drawing);
  const std::vector<Piece> pieces = PiecesOf(drawing);
  ASSERT_EQ(pieces.size(), measures.size());
  for (size_t p = 0; p < pieces.size(); ++p) {
    SCOPED_TRACE("piece " + std::to_string(p));
    const PieceOutline& outline = pieces[p].outline;
    const Mesh mesh = BuildPieceMesh(outline, Settings(type), segments);
    // Where an outline passes twice through a point, the plain prism of an even type
    // touches itself along a vertical line there: its two vertical edges lie on each other.
    bool pinched = false;
    for (int32_t i = 0; i < outline.Count(); ++i) {
      for (int32_t j = i + 1; j < outline.Count(); ++j) {
        pinched |= outline.vertices[i].x == outline.vertices[j].x &&
                   outline.vertices[i].y == outline.vertices[j].y;
      }
    }
    const bool touchesItself = pinched && type <= 1 && !(type & 1);
    EXPECT_EQ(SolidFaults(mesh, intersections && !touchesItself && mesh.triangles.size() < 4000),
              "");

    // No sliver: the smallest triangles of these meshes are the sphere's at its pole.
    double smallest = 1e300;
    for (const Triangle& t : mesh.triangles) {
      const Vec3 u = mesh.vertices[t[1]] - mesh.vertices[t[0]];
      const Vec3 w = mesh.vertices[t[2]] - mesh.vertices[t[0]];
      smallest = std::min(
          smallest,
          std::hypot(u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x) / 2);
    }
    EXPECT_GT(smallest, 1e-4 * ER * ER);

    const double gap = Gap(type);
    double expected;
    if (type <= 1) {
      expected = PrismVolume(ScaledOutline(measures[p], Size, gap), ZTop - ZBottom - 2 * gap);
    } else if (type <= 3) {
      expected =
          ChamferedVolume(ScaledOutline(measures[p], Size, gap), ZTop - ZBottom - 2 * gap, ER);
    } else {
      expected = FacetedVolume(measures[p], type, segments);
    }
    EXPECT_NEAR(CheckMesh(mesh).volume, expected, 1e-9 * expected);
  }
}

constexpr int32_t Types[] = {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

TEST(BuildPieceMesh, SoundSolidsOfTheRightVolume) {
  for (const PieceShape& lines : PieceShapes()) {
    for (int32_t type : Types) {
      for (int32_t segments : {4, 7, 8, 40}) CheckDrawing(lines, type, segments, segments != 40);
    }
  }
}

TEST(BuildPieceMesh, RandomDrawings) {
  for (const PieceShape& lines : RandomPieceShapes(60)) {
    for (int32_t type : Types) CheckDrawing(lines, type, type > 3 ? 6 : 4, true);
  }
}

// A piece of thousands of corners: the fill of its faces and the strips around them.
TEST(BuildPieceMesh, ThousandsOfCorners) {
  const PieceShape lines = Fishbone(51);
  const CellRows drawing = CellsOf(lines);
  const std::vector<Piece> pieces = PiecesOf(drawing);
  ASSERT_EQ(pieces.size(), 1u);
  ASSERT_GT(pieces[0].outline.Count(), 2000);
  for (int32_t type : {0, 3, 5, 7}) {
    SCOPED_TRACE("type " + std::to_string(type));
    const Mesh mesh = BuildPieceMesh(pieces[0].outline, Settings(type), 8);
    EXPECT_EQ(SolidFaults(mesh, false), "");
    const OutlineMeasure cells = MeasurePieces(drawing)[0];
    const double gap = Gap(type), height = ZTop - ZBottom - 2 * gap;
    const double expected = type == 0 ? PrismVolume(ScaledOutline(cells, Size, gap), height)
                            : type == 3
                                ? ChamferedVolume(ScaledOutline(cells, Size, gap), height, ER)
                                : FacetedVolume(cells, type, 8);
    EXPECT_NEAR(CheckMesh(mesh).volume, expected, 1e-9 * expected);
  }
}

TEST(PieceMeshFault, AsksForTheRoomOfEachForm) {
  struct Case {
    int32_t type;
    double size, zTop, zBottom;
    bool fits;
  };
  const Case cases[] = {
      {0, 10, 6, 0, true},     {0, 10, 0, 0, false},    {-1, 10, 0.2, 0.1, false},
      {1, 10, 0.2, 0, true},   {1, 0.1, 5, 0, false},   {0, 0, 5, 0, false},
      {2, 10, 2.01, 0, true},  {2, 10, 2, 0, false},    {3, 10, 2.11, 0, true},
      {3, 10, 2.09, 0, false}, {6, 10, 2.01, 0, true},  {7, 10, 2.09, 0, false},
      {4, 10, 3, 0, true},     {4, 10, 2.99, 0, false}, {5, 10, 3.1, 0, true},
      {5, 10, 3.08, 0, false}, {8, 10, 3, 0, true},     {9, 10, 3.08, 0, false},
      {11, 10, 3.1, 0, true},  {4, 10, 3, 1, false},    {7, 0.12, 5, 0, false},
      {7, 0.13, 5, 0, true},   {4, 10, -3, 0, false},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(PieceMeshFault({c.type, c.size, c.zTop, c.zBottom}, &err), !c.fits)
        << "type " << c.type << ", size " << c.size << ", z " << c.zBottom << " to " << c.zTop;
    EXPECT_EQ(err.empty(), c.fits) << err;
  }
}

}  // namespace

}  // namespace mesh
