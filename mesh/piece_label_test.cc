// Labels engraved into piece solids, as properties over forms, faces, shapes and characters:
// the solid stays sound, and loses exactly the pocket's volume, worked out here from the
// font's own curves read through FreeType.
#include "mesh/piece_label.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mesh/font_file.h"
#include "mesh/piece_mesh.h"
#include "pieces/piece_scan.h"
#include "testsupport/mesh_check.h"
#include "testsupport/test_support.h"

namespace mesh {

using pieces::FindPieces;
using pieces::Piece;
using pieces::PolyminoSettings;
using testsupport::CheckMesh;
using testsupport::SolidFaults;

namespace {

constexpr double Size = 10;

// The piece of a drawing of '#' and '.', in cells of Size.
Piece PieceOf(const std::vector<std::string>& rows) {
  std::vector<int8_t> cells;
  for (const std::string& row : rows) {
    for (char c : row) cells.push_back(c == '#' ? 1 : 0);
  }
  std::vector<Piece> found = FindPieces(cells.data(), static_cast<int32_t>(rows[0].size()),
                                        static_cast<int32_t>(rows.size()), Size);
  EXPECT_EQ(found.size(), 1u);
  return found.front();
}

// The area of a character's glyph in em units, straight from the font's quadratic and cubic
// curves (Green's theorem, exact for each segment), with the sign that the contours' winding
// gives, turned positive.
struct AreaSum {
  double twice = 0;  // twice the signed area, in font units squared
  FT_Vector pen{0, 0};
};
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
double CrossOf(const FT_Vector& a, const FT_Vector& b) {
  return Cross(static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
               static_cast<double>(b.y));
}
AreaSum& Sum(void* user) { return *static_cast<AreaSum*>(user); }
int Move(const FT_Vector* to, void* user) {
  Sum(user).pen = *to;
  return 0;
}
int Line(const FT_Vector* to, void* user) {
  Sum(user).twice += CrossOf(Sum(user).pen, *to);
  Sum(user).pen = *to;
  return 0;
}
int Conic(const FT_Vector* c, const FT_Vector* to, void* user) {
  const FT_Vector p0 = Sum(user).pen;
  Sum(user).twice += (2 * CrossOf(p0, *c) + 2 * CrossOf(*c, *to) + CrossOf(p0, *to)) / 3;
  Sum(user).pen = *to;
  return 0;
}
int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  const FT_Vector p0 = Sum(user).pen;
  Sum(user).twice += (6 * CrossOf(p0, *c1) + 3 * CrossOf(c1[0], *c2) + 6 * CrossOf(*c2, *to) +
                      3 * CrossOf(p0, *c2) + 1 * CrossOf(*c1, *to) + CrossOf(p0, *to)) /
                     10;
  Sum(user).pen = *to;
  return 0;
}

double GlyphArea(const std::string& fontFile, char c) {
  FT_Library library;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  EXPECT_EQ(FT_New_Face(library, fontFile.c_str(), 0, &face), 0);
  EXPECT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
  const FT_Outline_Funcs funcs{Move, Line, Conic, Cubic, 0, 0};
  AreaSum sum;
  FT_Outline_Decompose(&face->glyph->outline, &funcs, &sum);
  const double em = face->units_per_EM;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return std::fabs(sum.twice) / 2 / (em * em);
}

double Perimeter(const std::vector<std::vector<Point2>>& contours) {
  double length = 0;
  for (const auto& c : contours) {
    for (size_t i = 0; i < c.size(); ++i) {
      length += std::hypot(c[(i + 1) % c.size()].x - c[i].x, c[(i + 1) % c.size()].y - c[i].y);
    }
  }
  return length;
}

TEST(PieceLabel, PocketsKeepTheSolidSoundAndTakeTheGlyphsArea) {
  const std::string fontFile = DefaultFontFile();
  ASSERT_FALSE(fontFile.empty()) << "fontconfig finds no DejaVu Sans Bold (fonts-dejavu-core)";
  const std::vector<std::vector<std::string>> shapes = {
      {"##", "##"}, {"#####"}, {".#.", "###", ".#."}, {"##.", "#..", "###"}};
  const std::string characters = "O8B%Ag";
  const double depth = 0.6;
  int engraved = 0;
  for (int32_t type = 0; type <= 9; ++type) {
    const PolyminoSettings settings{type, Size, 6, 0};
    for (size_t s = 0; s < shapes.size(); ++s) {
      const Piece piece = PieceOf(shapes[s]);
      const Mesh plain = BuildPieceMesh(piece.outline, settings, 12);
      const double plainVolume = CheckMesh(plain).volume;
      const int32_t height = static_cast<int32_t>(shapes[s].size());
      for (const bool bottom : {false, true}) {
        const char c = characters[(static_cast<size_t>(type) + s + bottom) % characters.size()];
        const std::string what = "type " + std::to_string(type) + " shape " + std::to_string(s) +
                                 (bottom ? " bottom " : " top ") + c;
        const FaceLabel label = PlacePieceLabel(plain, piece.cells, height, Size,
                                                ShapeLabel(DefaultLabelFont(), {&c, 1}), bottom);
        ASSERT_GT(label.scale, 0) << what;
        Mesh solid = plain;
        EngravePieceLabel(solid, label, bottom, depth);
        // Self-intersections on the small ones only: the exact test compares every pair.
        EXPECT_EQ(SolidFaults(solid, type == 1 && s == 0), "") << what;
        const double area = GlyphArea(fontFile, c) * label.scale * label.scale;
        // Chords cut off at most the flattening's distance along the outline.
        const double tolerance = depth * Perimeter(label.contours) * FlatteningOfEm * label.scale;
        EXPECT_NEAR(CheckMesh(solid).volume, plainVolume - depth * area, tolerance) << what;
        ++engraved;
      }
    }
  }
  EXPECT_EQ(engraved, 80);
}

// The label stands on the cell farthest from the face's edge (the first of equals), keeps the
// margin from the edge, and on the bottom face is the top one's mirror image, so that it reads
// right from below.
TEST(PieceLabel, WidestCellMarginAndMirror) {
  // A T on its side: the stem's middle cell and the arm's cell are both 3.95 from the edge
  // of type 5's face (inset by the gap and ER); the stem's comes first.
  const Piece piece = PieceOf({"#..", "###", "#.."});
  const PolyminoSettings settings{5, Size, 6, 0};
  const Mesh solid = BuildPieceMesh(piece.outline, settings, 12);
  const LabelShape shape = ShapeLabel(DefaultLabelFont(), "F");
  std::vector<std::vector<Point2>> faces[2];
  for (const bool bottom : {false, true}) {
    const FaceLabel label = PlacePieceLabel(solid, piece.cells, 3, Size, shape, bottom);
    ASSERT_GT(label.scale, 0);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& contour : label.contours) {
      for (const Point2& p : contour) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
    }
    EXPECT_NEAR((minX + maxX) / 2, 5, 1e-9);
    EXPECT_NEAR((minY + maxY) / 2, 15, 1e-9);
    // The stem's face runs from x = 1.05 to 8.95: the label is as wide as the margin lets it.
    EXPECT_GE(minX, 1.05 + LabelMargin - 1e-9);
    EXPECT_LE(maxX, 8.95 - LabelMargin + 1e-9);
    EXPECT_GT(maxX - minX, 8.95 - 1.05 - 2 * LabelMargin - 0.05);
    EXPECT_GE(label.height, LeastLabelHeight);
    // The label is the text scaled about its origin (mirrored there below), point for point.
    ASSERT_EQ(label.contours.size(), shape.contours.size());
    for (size_t c = 0; c < shape.contours.size(); ++c) {
      const auto& placed = label.contours[c];
      ASSERT_EQ(placed.size(), shape.contours[c].size());
      for (size_t i = 0; i < placed.size(); ++i) {
        const Point2 p = shape.contours[c][i];
        const Point2 q = placed[bottom ? placed.size() - 1 - i : i];
        EXPECT_NEAR(q.x, label.origin.x + (bottom ? -p.x : p.x) * label.scale, 1e-9);
        EXPECT_NEAR(q.y, label.origin.y + p.y * label.scale, 1e-9);
      }
    }
    faces[bottom] = label.contours;
  }
  ASSERT_EQ(faces[0].size(), faces[1].size());
  for (size_t c = 0; c < faces[0].size(); ++c) {
    const auto& top = faces[0][c];
    const auto& below = faces[1][c];
    ASSERT_EQ(top.size(), below.size());
    for (size_t i = 0; i < top.size(); ++i) {
      const Point2 mirrored = below[below.size() - 1 - i];
      EXPECT_NEAR(mirrored.x, 10 - top[i].x, 1e-9);
      EXPECT_NEAR(mirrored.y, top[i].y, 1e-9);
    }
  }
}

// A label stays on its face also where a face that is not convex would hold one of its
// contours in a notch, clear of every edge: a colon of two squares centred near the top of a
// U's bottom bar would put its upper square in the U's notch at scales from 0.45 to 0.64.
TEST(PieceLabel, StaysOnAFaceWithANotch) {
  const std::vector<Point2> u = {{0, 0},  {30, 0}, {30, 20}, {20, 20},
                                 {20, 5}, {10, 5}, {10, 20}, {0, 20}};
  LabelShape colon;
  colon.contours = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 9}, {1, 9}, {1, 10}, {0, 10}}};
  colon.inkMin = {0, 0};
  colon.inkMax = {1, 10};
  colon.thinnest = 1;
  const FaceLabel label = FitLabel(colon, u, {15, 4}, LabelMargin, false);
  ASSERT_GT(label.scale, 0);
  for (const auto& contour : label.contours) {
    for (const Point2& p : contour) EXPECT_LE(p.y, 5 - LabelMargin + 1e-9);
  }
}

// How deep labels may go: short of the other face, less the gap of an odd type on both faces
// and the rounding or chamfer radius of types 2 and up; a cube, less the gap on both faces.
TEST(PieceLabel, DepthBounds) {
  const struct {
    int32_t type;
    double limit;
    const char* reaches;
  } cases[] = {
      {0, 4, "through the pieces"},      {1, 3.9, "through the pieces"},
      {2, 3, "the other face's edge"},   {3, 2.9, "the other face's edge"},
      {7, 2.9, "the other face's edge"},
  };
  for (const auto& c : cases) {
    const PolyminoSettings settings{c.type, Size, 5, 1};
    EXPECT_EQ(PieceLabelDepthFault(settings, c.limit - 0.01), "") << c.type;
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "labels %g mm deep would reach %s: they must stay under %g mm", c.limit,
                  c.reaches, c.limit);
    EXPECT_EQ(PieceLabelDepthFault(settings, c.limit), expected) << c.type;
  }
  pieces::PolycubeSet set;
  set.PolyminoSquareSize = Size;
  for (const int32_t type : {0, 1}) {
    set.PolyminoType = type;
    const double layer = type == 1 ? 9.9 : 10;
    EXPECT_EQ(CubeLabelDepthFault(set, layer - 0.01), "");
    EXPECT_NE(CubeLabelDepthFault(set, layer), "");
  }
}

// A tray map's label is left out, saying why, where it would meet an island of the floor or
// be too small to read; otherwise it is placed on the piece's footprint.
TEST(PieceLabel, TrayMapLeavesOutWhatCannotStand) {
  const pieces::DrawnPieces square =
      pieces::ReadDrawnPieces(testsupport::TextOf("start2d A=1\nAAA\nAAA\nAAA\nend2d\n"), Size);
  const std::vector<Point2> outer{{0, 0}, {30, 0}, {30, 30}, {0, 30}};
  const std::vector<Point2> island{{10, 10}, {10, 20}, {20, 20}, {20, 10}};  // clockwise
  const LabelFont& font = DefaultLabelFont();

  const std::vector<PlannedLabel> open = PlanTrayMapLabels(square, Size, {outer}, font);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].leftOut, "");
  EXPECT_GT(open[0].label.scale, 0);
  EXPECT_FALSE(open[0].label.contours.empty());

  const std::vector<PlannedLabel> blocked = PlanTrayMapLabels(square, Size, {outer, island}, font);
  ASSERT_EQ(blocked.size(), 1u);
  EXPECT_EQ(blocked[0].leftOut, "piece A has no label on the tray: it would meet an island");
  EXPECT_EQ(blocked[0].label.scale, 0);
  EXPECT_TRUE(blocked[0].label.contours.empty());

  const pieces::DrawnPieces tiny =
      pieces::ReadDrawnPieces(testsupport::TextOf("start2d A=1\nAAA\nAAA\nAAA\nend2d\n"), 1);
  const std::vector<PlannedLabel> small =
      PlanTrayMapLabels(tiny, 1, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}}, font);
  ASSERT_EQ(small.size(), 1u);
  EXPECT_TRUE(small[0].leftOut.starts_with("piece A has no label: it would be "))
      << small[0].leftOut;
  EXPECT_TRUE(small[0].label.contours.empty());
}

}  // namespace

}  // namespace mesh
