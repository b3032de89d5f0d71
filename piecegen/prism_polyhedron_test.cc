/*
 * Checks the exact OpenSCAD text of vertices, prisms and statistics lines, and the counts that the
 * prism writer returns. The prism cases load a drawing first, since the outline is traced from the
 * grid it fills, and then capture what is written for that outline.
 */
#include "piecegen/prism_polyhedron.h"

#include <string>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

using pieces::PieceOutline;
using pieces::TraceOutline;
using testsupport::Captured;
using testsupport::LoadDrawing;

namespace {

// 0x0A holds the inward bits of x and z but not of y; of the three, 0x24 holds only that of y.
// With useHG false even 0x3F adds no term.
TEST(WriteVertex, GapTermsTowardsTheInside) {
  EXPECT_EQ(Captured([] { WriteVertex(0, 10, 0, 0x0A, true); }), "[0+HG,10-HG,0+HG]");
  EXPECT_EQ(Captured([] { WriteVertex(10, 0, 5, 0x24, true); }), "[10-HG,0+HG,5-HG]");
  EXPECT_EQ(Captured([] { WriteVertex(10, 0, 5, 0x3F, false); }), "[10,0,5]");
  EXPECT_EQ(Captured([] { WriteVertex(22.5, 12.3456789, -2, 0, false); }), "[22.5,12.3457,-2]");
}

// Four outline vertices give 2 * 4 points and 4 + 2 faces. The last side, [7,6,0,1], returns to
// the first vertex through the modulo by 8.
TEST(WritePrismPolyhedron, OneCell) {
  LoadDrawing({"X"});
  PieceOutline outline = TraceOutline(1, 1, 1);
  PieceCounts counts;
  EXPECT_EQ(Captured([&] { counts = WritePrismPolyhedron(outline, 0, 5, false); }),
            "polyhedron(\n"
            "points=[[0,10,0],[0,10,5],[10,10,0],[10,10,5],[10,0,0],[10,0,5],[0,0,0],[0,0,5]],\n"
            "faces=[[6,4,2,0],[1,3,5,7],[1,0,2,3],[3,2,4,5],[5,4,6,7],[7,6,0,1]]);\n");
  EXPECT_EQ(counts.points, 8);
  EXPECT_EQ(counts.faces, 6);
  EXPECT_EQ(Captured([&] { WritePrismPolyhedron(outline, 0, 5, true); }),
            "polyhedron(\n"
            "points=[[0+HG,10-HG,0+HG],[0+HG,10-HG,5-HG],[10-HG,10-HG,0+HG],[10-HG,10-HG,5-HG],"
            "[10-HG,0+HG,0+HG],[10-HG,0+HG,5-HG],[0+HG,0+HG,0+HG],[0+HG,0+HG,5-HG]],\n"
            "faces=[[6,4,2,0],[1,3,5,7],[1,0,2,3],[3,2,4,5],[5,4,6,7],[7,6,0,1]]);\n");
}

// The L has six vertices, hence 12 points and 8 faces. At its inner corner (10,10) the material
// lies towards smaller x and smaller y, so both gap terms are -HG, just as at an outer top right
// corner.
TEST(WritePrismPolyhedron, InnerCorner) {
  LoadDrawing({"X.", "XX"});
  PieceOutline outline = TraceOutline(1, 1, 1);
  PieceCounts counts;
  std::string text = Captured([&] { counts = WritePrismPolyhedron(outline, 0, 5, true); });
  EXPECT_NE(text.find("[10-HG,10-HG,0+HG],[10-HG,10-HG,5-HG]"), std::string::npos) << text;
  EXPECT_NE(text.find("faces=[[10,8,6,4,2,0],[1,3,5,7,9,11],"), std::string::npos) << text;
  EXPECT_NE(text.find(",[11,10,0,1]]);\n"), std::string::npos) << text;
  EXPECT_EQ(counts.points, 12);
  EXPECT_EQ(counts.faces, 8);
}

TEST(WritePieceStatistics, TwoCommentLines) {
  EXPECT_EQ(Captured([] { WritePieceStatistics(24, 26); }), "//NbPoints=24\n//NbFaces=26\n");
}

}  // namespace
