#include "mesh/diamond_mesh.h"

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
#include "testsupport/test_drawing.h"

namespace mesh {

using pieces::DrawingCell;
using pieces::FindPieces;
using pieces::Piece;
using testsupport::CheckMesh;
using testsupport::Drawing;
using testsupport::MakeDrawing;
using testsupport::MeshReport;
using testsupport::SelfIntersections;

namespace {

const SizeSettings Sizes{0.2, 12, 2, 5, 2.5};

// The faceted cell's volume, as the mesh of one cell encloses it; that this is the volume of
// the model's own polyhedron is held in tests/mesh_against_models_test.cc.
double FacetedCellVolume(const SizeSettings& s) {
  return CheckMesh(BuildDiamondPieceMesh({{0, 0}}, 1, s, false, 0)).volume;
}

// The smooth cell: the band outline's area times the band's height, and two caps, each a
// frustum from the outline to its copy scaled by s. The outline is the square of side
// SIZE-2*HG less, at each corner, the EDGE by EDGE square outside a fan of k triangles.
double SmoothCellVolume(const SizeSettings& s, int32_t segments) {
  const double k = SmoothCornerSegments(segments);
  const double side = s.SIZE - 2 * s.HG;
  const double corner = s.EDGE * s.EDGE * (1 - k / 2 * std::sin(std::numbers::pi / 2 / k));
  const double area = side * side - 4 * corner;
  const double scale = (s.SIZE - 2 * s.HG - 2 * s.EDGE) / side;
  return area * (s.IBH - 2 * s.HG) + 2 * s.TBH * area * (scale * scale + scale + 1) / 3;
}

// What a bridge adds between two cells: its part in the gap of 2*HG.
double BridgeVolume(const SizeSettings& s) {
  return 2 * s.HG * (s.SIZE - 2 * s.EDGE - 2 * s.HG) * (s.IBH - 2 * s.HG);
}

int Bridges(const std::vector<DrawingCell>& cells) {
  int bridges = 0;
  for (const DrawingCell& a : cells) {
    for (const DrawingCell& b : cells) {
      if (a.row == b.row && b.column == a.column + 1) ++bridges;
      if (a.column == b.column && b.row == a.row + 1) ++bridges;
    }
  }
  return bridges;
}

struct Kind {
  bool smooth;
  int32_t segments;
};
const Kind Kinds[] = {{false, 0}, {true, 40}, {true, 8}, {true, 10}, {true, 3}};

// Closed, outward, one part, no self-intersection, the genus of its cycles of bridges, and
// the volume of its cells and bridges.
void ExpectSoundPiece(const std::vector<DrawingCell>& cells, int32_t height, const Kind& kind,
                      const SizeSettings& s, bool checkIntersections) {
  SCOPED_TRACE(kind.smooth ? "smooth, segments " + std::to_string(kind.segments) : "faceted");
  const Mesh mesh = BuildDiamondPieceMesh(cells, height, s, kind.smooth, kind.segments);
  const MeshReport report = CheckMesh(mesh);
  EXPECT_TRUE(report.closed);
  EXPECT_EQ(report.faults, "");
  EXPECT_EQ(report.components, 1);
  const int bridges = Bridges(cells);
  const int genus = bridges - static_cast<int>(cells.size()) + 1;
  EXPECT_EQ(report.euler, 2 - 2 * genus);
  const double cell = kind.smooth ? SmoothCellVolume(s, kind.segments) : FacetedCellVolume(s);
  const double expected = static_cast<double>(cells.size()) * cell + bridges * BridgeVolume(s);
  EXPECT_NEAR(report.volume, expected, 1e-9 * expected);
  if (checkIntersections) {
    EXPECT_EQ(SelfIntersections(mesh), "");
  }
}

std::vector<DrawingCell> CellsOf(const std::vector<std::string>& lines) {
  std::vector<DrawingCell> cells;
  for (int32_t row = 0; row < static_cast<int32_t>(lines.size()); ++row) {
    for (int32_t column = 0; column < static_cast<int32_t>(lines[row].size()); ++column) {
      if (lines[row][column] != '.') cells.push_back({row, column});
    }
  }
  return cells;
}

TEST(DiamondPieceMesh, PiecesOfEveryShapeAreSoundSolidsOfTheirVolume) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } shapes[] = {
      {"single cell", {"X"}},
      {"2x2 block: four bridges round a hole", {"XX", "XX"}},
      {"L", {"X.", "X.", "XX"}},
      {"ring round an empty square", {"XXX", "X.X", "XXX"}},
      {"P pentomino", {"XX", "XX", "X."}},
      {"row of four", {"XXXX"}},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const std::vector<DrawingCell> cells = CellsOf(shape.lines);
    for (const Kind& kind : Kinds) {
      const bool small = !kind.smooth || kind.segments <= 10;
      ExpectSoundPiece(cells, static_cast<int32_t>(shape.lines.size()), kind, Sizes, small);
    }
  }
}

// Other proportions: a thin clearance, a bevel almost half the face, a band just above 2*HG.
TEST(DiamondPieceMesh, SoundForOtherSizes) {
  const SizeSettings sizes[] = {{0.01, 10, 1, 4, 2}, {0.1, 10, 2.3, 0.3, 0.5}, {0.5, 5, 0.2, 8, 3}};
  const std::vector<DrawingCell> cells = CellsOf({"XX.", "XXX", ".X."});
  for (const SizeSettings& s : sizes) {
    SCOPED_TRACE(s.HG);
    ASSERT_FALSE(DiamondSizeFault(s, nullptr));
    for (const Kind& kind : {Kinds[0], Kinds[2]}) ExpectSoundPiece(cells, 3, kind, s, true);
  }
}

// The smooth cell spans the same box, its band has straight sides from EDGE+HG to
// SIZE-EDGE-HG, and every point of a rounded corner lies on the corner's circle (scaled for
// the faces).
TEST(DiamondPieceMesh, SmoothCellPointsLieOnTheRoundedOutline) {
  const SizeSettings& s = Sizes;
  const Mesh mesh = BuildDiamondPieceMesh({{0, 0}}, 1, s, true, 40);
  const Box box = BoundingBox(mesh);
  EXPECT_DOUBLE_EQ(box.min.x, s.HG);
  EXPECT_DOUBLE_EQ(box.max.x, s.SIZE - s.HG);
  EXPECT_DOUBLE_EQ(box.min.y, s.HG);
  EXPECT_DOUBLE_EQ(box.max.y, s.SIZE - s.HG);
  EXPECT_DOUBLE_EQ(box.min.z, s.HG);
  EXPECT_DOUBLE_EQ(box.max.z, 2 * s.TBH + s.IBH - s.HG);
  const double half = s.SIZE / 2;
  const double scale = (s.SIZE - 2 * s.HG - 2 * s.EDGE) / (s.SIZE - 2 * s.HG);
  for (const Vec3& v : mesh.vertices) {
    const bool face = v.z < s.TBH || v.z > s.TBH + s.IBH;
    const double f = face ? scale : 1;
    // The corner's centre, relative to the middle, and the point's distance from it.
    const double inner = half - s.EDGE - s.HG;
    const double dx = std::abs(v.x - half) / f - inner, dy = std::abs(v.y - half) / f - inner;
    ASSERT_GE(dx, -1e-12);
    ASSERT_GE(dy, -1e-12);
    EXPECT_NEAR(std::hypot(dx, dy), s.EDGE, 1e-12);
  }
}

// A set drawn as one solved board, one letter per piece: each piece its own sound solid.
TEST(DiamondPieceMesh, EveryPieceOfALetteredSet) {
  const Drawing d = MakeDrawing({"AAABB", "ACABB", "CCCDB", "ECDDD", "EEEED"});
  const std::vector<Piece> pieces = FindPieces(d.cells.data(), d.width, d.height, Sizes.SIZE);
  ASSERT_EQ(pieces.size(), 5u);
  for (const Kind& kind : {Kinds[0], Kinds[2]}) {
    Mesh set;
    for (const Piece& piece : pieces) {
      SCOPED_TRACE(static_cast<int>(piece.value));
      EXPECT_EQ(piece.cells.size(), 5u);
      ExpectSoundPiece(piece.cells, d.height, kind, Sizes, true);
      set.Append(BuildDiamondPieceMesh(piece.cells, d.height, Sizes, kind.smooth, kind.segments));
    }
    // As drawn, neighbouring pieces stand 2*HG apart: five parts that nowhere touch.
    EXPECT_EQ(CheckMesh(set).components, 5);
    EXPECT_EQ(SelfIntersections(set), "");
  }
}

// The pieces of random drawings of three values: every shape FindPieces gives, with and
// without cycles of bridges.
TEST(DiamondPieceMesh, EveryPieceOfRandomDrawings) {
  std::mt19937 random(5);
  for (int n = 0; n < 40; ++n) {
    std::vector<std::string> lines(6, std::string(6, '.'));
    for (std::string& line : lines) {
      for (char& c : line) c = ".AB"[random() % 3];
    }
    const Drawing d = MakeDrawing(lines);
    for (const Piece& piece : FindPieces(d.cells.data(), d.width, d.height, Sizes.SIZE)) {
      SCOPED_TRACE(testing::Message() << lines[0] << "/" << lines[1] << "/" << lines[2] << "/"
                                      << lines[3] << "/" << lines[4] << "/" << lines[5]);
      for (const Kind& kind : {Kinds[0], Kinds[4]}) {
        ExpectSoundPiece(piece.cells, d.height, kind, Sizes, piece.cells.size() <= 6);
      }
    }
  }
}

TEST(DiamondPieceMesh, SizesThatGiveNoCell) {
  EXPECT_FALSE(DiamondSizeFault(Sizes, nullptr));
  const SizeSettings faulty[] = {{0, 12, 2, 5, 2.5},    {0.2, 12, 0, 5, 2.5},
                                 {0.2, 4.3, 2, 5, 2.5}, {0.2, 12, 2, 0.4, 2.5},
                                 {0.2, 12, 2, 5, 0},    {-0.1, 12, 2, 5, 2.5}};
  for (const SizeSettings& s : faulty) {
    std::string err;
    EXPECT_TRUE(DiamondSizeFault(s, &err));
    EXPECT_NE(err, "");
  }
}

}  // namespace

}  // namespace mesh
