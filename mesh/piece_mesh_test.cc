// The piece solids as properties over many drawings, every type and a few segment counts:
// sound closed meshes, vertices on the exact surface, volumes from closed forms worked out
// from the drawing's cells, and for the chamfered body the very points of piecegen's model.
#include "mesh/piece_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mesh/openscad_arcs.h"
#include "piecegen/inset_polyhedron.h"
#include "piecegen/prism_polyhedron.h"
#include "pieces/piece_scan.h"
#include "testsupport/mesh_check.h"
#include "testsupport/piece_measure.h"
#include "testsupport/polyhedron_mesh.h"
#include "testsupport/solid_volume.h"
#include "testsupport/test_support.h"

namespace mesh {

using pieces::CornerInwardX;
using pieces::CornerInwardY;
using pieces::FindPieces;
using pieces::OutlineVertex;
using pieces::Piece;
using pieces::PieceGap;
using pieces::PieceOutline;
using pieces::PolyminoSettings;
using testsupport::Captured;
using testsupport::CellRows;
using testsupport::ChamferedVolume;
using testsupport::CheckMesh;
using testsupport::MeasurePieces;
using testsupport::Outline;
using testsupport::OutlineMeasure;
using testsupport::PrismVolume;
using testsupport::ReadPolyhedron;
using testsupport::ScaledOutline;
using testsupport::SolidFaults;

namespace {

constexpr double Size = 10;
constexpr double ZBottom = 0;
constexpr double ZTop = 6;
constexpr double ER = Size / 10;

// A drawing line by line: '.' empty, any other character a cell of its own value ('X' 1).
struct Lines {
  std::string name;
  std::vector<std::string> rows;
};

CellRows CellsOf(const Lines& lines) {
  CellRows drawing;
  for (const std::string& row : lines.rows) {
    std::vector<int> cells;
    for (char c : row) cells.push_back(c == '.' ? 0 : (c == 'X' ? 1 : c - 'A' + 2));
    drawing.push_back(cells);
  }
  return drawing;
}

std::vector<Piece> PiecesOf(const CellRows& drawing) {
  std::vector<int8_t> cells;
  for (const auto& row : drawing) {
    for (int v : row) cells.push_back(static_cast<int8_t>(v));
  }
  const auto height = static_cast<int32_t>(drawing.size());
  const auto width = height == 0 ? 0 : static_cast<int32_t>(drawing[0].size());
  return FindPieces(cells.data(), width, height, Size);
}

PolyminoSettings Settings(int32_t type) { return {type, Size, ZTop, ZBottom}; }

double Gap(int32_t type) { return (type & 1) ? PieceGap : 0.0; }

// One piece with a corner on nearly every cell: a spine down the first column, a branch on
// every fourth row and one-cell teeth on every second column above and below each branch.
Lines Fishbone(int side) {
  Lines lines{"fishbone " + std::to_string(side), {}};
  for (int r = 0; r < side; ++r) {
    std::string row;
    for (int c = 0; c < side; ++c) {
      const bool teeth = r % 4 == 2 || (r % 4 == 0 && r + 1 < side);
      row += (c == 0 || r % 4 == 1 || (teeth && c % 2 == 0)) ? 'X' : '.';
    }
    lines.rows.push_back(row);
  }
  return lines;
}

const std::vector<Lines>& Shapes() {
  static const std::vector<Lines> shapes = {
      {"cell", {"X"}},
      {"bar", {"XXX"}},
      {"L", {"X.", "XX"}},
      {"T", {"XXX", ".X."}},
      {"plus", {".X.", "XXX", ".X."}},
      {"ring", {"XXX", "X.X", "XXX"}},
      {"hole of another value", {"XXX", "XAX", "XXX"}},
      {"pinched", {"XX.", "X.X", "XXX"}},
      {"two pinches", {"X.X", ".X.", "X.X"}},
      {"staircase", {"X..", "XX.", ".XX"}},
      {"comb", {"XXXXX", "X.X.X"}},
      {"touching values", {"XA", "AX"}},
      {"spiral", {"XXXXX", "X...X", "X.X.X", "X.XXX"}},
      Fishbone(7),
  };
  return shapes;
}

// Random drawings of up to three values, cells set with one chance in two or three.
std::vector<Lines> RandomShapes(int count) {
  std::mt19937 random(20261224);
  std::vector<Lines> shapes;
  for (int s = 0; s < count; ++s) {
    const int w = 1 + static_cast<int>(random() % 6), h = 1 + static_cast<int>(random() % 5);
    Lines lines{"random " + std::to_string(s), {}};
    for (int r = 0; r < h; ++r) {
      std::string row;
      for (int c = 0; c < w; ++c) {
        const auto pick = random() % 6;
        row += pick < 3 ? 'X' : (pick == 3 ? 'A' : '.');
      }
      lines.rows.push_back(row);
    }
    shapes.push_back(lines);
  }
  return shapes;
}

// ---- The exact solid, from the outline: distance from a point to the core prism ----

// The core of the rounded forms: the outline moved in by ER and the gap, between the levels
// ER and the gap inside the faces.
struct Core {
  std::vector<std::array<double, 2>> polygon;
  double z0, z1;
};

Core CoreOf(const PieceOutline& outline, int32_t type) {
  const double in = ER + Gap(type);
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
void CheckDrawing(const Lines& lines, int32_t type, int32_t segments, bool intersections) {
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

    // Every vertex of a rounded form lies ER from the core (on a cylinder or sphere of
    // radius ER around it), or at a chamfered level is a point of the chamfered body; every
    // vertex of the other forms is a point of piecegen's polyhedron.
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

TEST(BuildPieceMesh, SoundSolidsOfTheRightVolumeOnTheExactSurface) {
  for (const Lines& lines : Shapes()) {
    for (int32_t type : Types) {
      for (int32_t segments : {4, 7, 8, 40}) CheckDrawing(lines, type, segments, segments != 40);
    }
  }
}

TEST(BuildPieceMesh, RandomDrawings) {
  for (const Lines& lines : RandomShapes(60)) {
    for (int32_t type : Types) CheckDrawing(lines, type, type > 3 ? 6 : 4, true);
  }
}

// A piece of thousands of corners: the fill of its faces and the strips around them.
TEST(BuildPieceMesh, ThousandsOfCorners) {
  const Lines lines = Fishbone(51);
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

// The chamfered body has exactly the points of piecegen's polyhedron, one for one.
TEST(BuildPieceMesh, ChamferedBodyHasTheModelsPoints) {
  for (const Lines& lines : Shapes()) {
    for (int32_t type : {0, 1, 2, 3}) {
      SCOPED_TRACE(lines.name + ", type " + std::to_string(type));
      for (const Piece& piece : PiecesOf(CellsOf(lines))) {
        const Mesh mesh = BuildPieceMesh(piece.outline, Settings(type), 40);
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
