/*
 * Checks the points, faces and counts of the chamfered polyhedron, first for single points and
 * then for a square, an L and a plus. The expected face numbers rest on CornerPointBase: an outer
 * corner takes six point numbers and an inner one four, so one inner corner shifts the numbers
 * after it.
 */
#include "piecegen/inset_polyhedron.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

using pieces::PieceOutline;
using pieces::TraceOutline;
using testsupport::Captured;
using testsupport::LoadDrawing;

namespace {

// 0x0A holds the inward bits of x and z, 0x0E those of all three axes and 0x01 none of them, which
// gives the plus and minus signs below. HG follows its own switch: z in the first case has it
// without ER.
TEST(WriteInsetVertex, InsetAndGapTerms) {
  EXPECT_EQ(Captured([] { WriteInsetVertex(0, 20, 0, 0x0A, true, true, true, false); }),
            "[0+ER+HG,20-ER-HG,0+HG]");
  EXPECT_EQ(Captured([] { WriteInsetVertex(10, 10, 5, 0x01, false, false, false, true); }),
            "[10,10,5-ER]");
  EXPECT_EQ(Captured([] { WriteInsetVertex(1, 2, 3, 0x0E, false, true, true, true); }),
            "[1+ER,2+ER,3+ER]");
}

TEST(WriteInsetPolyhedron, OneCell) {
  LoadDrawing({"X"});
  PieceOutline outline = TraceOutline(1, 1, 1);
  EXPECT_EQ(CornerPointBase(outline), (std::vector<int32_t>{0, 6, 12, 18}));
  PieceCounts counts;
  std::string text = Captured([&] { counts = WriteInsetPolyhedron(outline, 0, 5, false); });
  // The search starts at 12 to pass the line break after "polyhedron(" and stop at the one that
  // ends the points.
  EXPECT_EQ(text.substr(0, text.find('\n', 12) + 1),
            "polyhedron(\npoints=[[0+ER,10-ER,0],[0+ER,10-ER,5],[0,10-ER,0+ER],[0,10-ER,5-ER],"
            "[0+ER,10,0+ER],[0+ER,10,5-ER],[10-ER,10-ER,0],[10-ER,10-ER,5],[10-ER,10,0+ER],"
            "[10-ER,10,5-ER],[10,10-ER,0+ER],[10,10-ER,5-ER],[10-ER,0+ER,0],[10-ER,0+ER,5],"
            "[10,0+ER,0+ER],[10,0+ER,5-ER],[10-ER,0,0+ER],[10-ER,0,5-ER],[0+ER,0+ER,0],"
            "[0+ER,0+ER,5],[0+ER,0,0+ER],[0+ER,0,5-ER],[0,0+ER,0+ER],[0,0+ER,5-ER]],\n");
  // Two large faces, then three per corner and three per edge: 2 + 12 + 12 = 26. The last edge
  // wraps round from base 18 to base 0.
  EXPECT_EQ(text.substr(text.find("faces")),
            "faces=[[18,12,6,0],[1,7,13,19],[4,2,0],[1,3,5],[2,4,5,3],[10,8,6],[7,9,11],"
            "[8,10,11,9],[16,14,12],[13,15,17],[14,16,17,15],[22,20,18],[19,21,23],"
            "[20,22,23,21],[0,6,8,4],[5,9,7,1],[4,8,9,5],[6,12,14,10],[11,15,13,7],"
            "[10,14,15,11],[12,18,20,16],[17,21,19,13],[16,20,21,17],[18,0,2,22],[23,3,1,19],"
            "[22,2,3,23]]);\n");
  EXPECT_EQ(counts.points, 24);
  EXPECT_EQ(counts.faces, 26);
}

TEST(WriteInsetPolyhedron, InnerCorners) {
  LoadDrawing({"X.", "XX"});
  PieceOutline outline = TraceOutline(1, 1, 1);
  EXPECT_EQ(CornerPointBase(outline), (std::vector<int32_t>{0, 6, 12, 16, 22, 28}));
  PieceCounts counts;
  std::string text = Captured([&] { counts = WriteInsetPolyhedron(outline, 0, 5, false); });
  EXPECT_NE(text.find(",[10-ER,10-ER,0],[10-ER,10-ER,5],[10,10,0+ER],[10,10,5-ER],"),
            std::string::npos)
      << text;
  // The edge leaving the inner corner, base 12, uses that corner's own points 14 and 15 on the
  // side face; an outer corner would use its fifth and sixth.
  EXPECT_NE(text.find(",[12,16,18,14],[15,19,17,13],[14,18,19,15],"), std::string::npos) << text;
  EXPECT_EQ(counts.points, 34);
  EXPECT_EQ(counts.faces, 35);

  // Every coordinate carries its gap term, whether or not it carries an inset term.
  text = Captured([&] { WriteInsetPolyhedron(outline, 0, 5, true); });
  EXPECT_NE(text.find("[0+ER+HG,0+ER+HG,0+HG]"), std::string::npos) << text;
  EXPECT_NE(text.find("[10-HG,10-HG,5-ER-HG]"), std::string::npos) << text;

  LoadDrawing({".X.", "XXX", ".X."});
  counts = {};
  // Column 1 of the drawing starts at x 3 in the doubled grid. The plus has 8 outer and 4 inner
  // corners: 48 + 16 points and 2 + 24 + 36 faces.
  Captured([&] { counts = WriteInsetPolyhedron(TraceOutline(3, 1, 1), 0, 5, false); });
  EXPECT_EQ(counts.points, 64);
  EXPECT_EQ(counts.faces, 62);
}

}  // namespace
