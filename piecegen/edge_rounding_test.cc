/*
 * Checks the text WriteEdgeRounding produces for a single square and an L-shaped piece. Rounding
 * loads the drawing, traces its outline and captures the output, which the tests compare as whole
 * lines, fragments or closing counts. Squares are 10 wide, while ER and HG stay names in the text.
 */
#include "piecegen/edge_rounding.h"

#include <string>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

using pieces::PieceForm;
using pieces::PieceFormOf;
using pieces::PieceOutline;
using pieces::TraceOutline;
using testsupport::Captured;
using testsupport::LoadDrawing;

namespace {

std::string Rounding(const std::vector<std::string>& lines, int32_t type, double zBottom = 0,
                     double zTop = 5) {
  LoadDrawing(lines);
  PieceOutline outline = TraceOutline(1, 1, 1);
  // The settings take the top level before the bottom one, the reverse of the arguments below.
  const PieceForm form = PieceFormOf({type, 10, zTop, zBottom});
  return Captured([&] { WriteEdgeRounding(outline, form, zBottom, zTop); });
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Corners come clockwise from (0,10). A cylinder starts at the smaller coordinate of its edge, so
// the right side, traced from y 10 down to 0, is placed at 0+ER and grows upwards.
TEST(WriteEdgeRounding, TopLevelOfOneCell) {
  EXPECT_EQ(Rounding({"X"}, 4),
            "translate([0+ER,10-ER,5-ER]) sphere(ER);\n"
            "translate([0+ER,10-ER,0+ER]) cylinder(5-0-2*ER,ER,ER);\n"
            "translate([0+ER,10-ER,5-ER]) rotate([0,90,0]) cylinder(10-0-ER-ER,ER,ER);\n"
            "translate([10-ER,10-ER,5-ER]) sphere(ER);\n"
            "translate([10-ER,10-ER,0+ER]) cylinder(5-0-2*ER,ER,ER);\n"
            "translate([10-ER,0+ER,5-ER]) rotate([-90,0,0]) cylinder(10-0-ER-ER,ER,ER);\n"
            "translate([10-ER,0+ER,5-ER]) sphere(ER);\n"
            "translate([10-ER,0+ER,0+ER]) cylinder(5-0-2*ER,ER,ER);\n"
            "translate([0+ER,0+ER,5-ER]) rotate([0,90,0]) cylinder(10-0-ER-ER,ER,ER);\n"
            "translate([0+ER,0+ER,5-ER]) sphere(ER);\n"
            "translate([0+ER,0+ER,0+ER]) cylinder(5-0-2*ER,ER,ER);\n"
            "translate([0+ER,0+ER,5-ER]) rotate([-90,0,0]) cylinder(10-0-ER-ER,ER,ER);\n"
            "//NbSpheres=4\n"
            "//NbCylinders=8\n");
}

TEST(WriteEdgeRounding, LevelsByType) {
  struct Case {
    int32_t type;
    bool bottom, top;
  } cases[] = {{4, false, true}, {5, false, true}, {6, true, true},   {7, true, true},
               {8, true, false}, {9, true, false}, {10, true, false}, {13, true, false}};
  for (const Case& c : cases) {
    std::string text = Rounding({"X"}, c.type);
    const char* gap = c.type % 2 ? "-HG" : "";
    // The closing bracket ties the match to the z term, which tells the two levels apart.
    EXPECT_EQ(Contains(text, std::string("0+ER") + (c.type % 2 ? "+HG" : "") + "]) sphere"),
              c.bottom)
        << c.type;
    EXPECT_EQ(Contains(text, std::string("5-ER") + gap + "]) sphere"), c.top) << c.type;
    int32_t levels = c.bottom + c.top;
    // One cell has 4 outer corners and 4 edges, so type 6 with two levels gives 8 spheres and 4 +
    // 8 = 12 cylinders.
    EXPECT_TRUE(Contains(text, "//NbSpheres=" + std::to_string(4 * levels) +
                                   "\n//NbCylinders=" + std::to_string(4 + 4 * levels) + "\n"))
        << c.type;
  }
}

TEST(WriteEdgeRounding, BothSpheresOfACornerOnOneLine) {
  std::string text = Rounding({"X"}, 6);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "translate([0+ER,10-ER,0+ER]) sphere(ER);translate([0+ER,10-ER,5-ER]) sphere(ER);\n");
  text = Rounding({"X"}, 8);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "translate([0+ER,10-ER,0+ER]) sphere(ER);"
            "translate([0+ER,10-ER,0+ER]) cylinder(5-0-2*ER,ER,ER);\n");
  // The L has 5 outer corners and 6 edges: 5 spheres, and 5 upright plus 6 edge cylinders.
  EXPECT_TRUE(Contains(Rounding({"X.", "XX"}, 8), "//NbSpheres=5\n//NbCylinders=11\n"));
}

TEST(WriteEdgeRounding, CylindersAtAnInnerCorner) {
  std::string text = Rounding({"X.", "XX"}, 5);
  // Both cylinders start at the inner corner's inset point. The first has length 20-10, as its
  // terms cancel, and so runs from 10-ER-HG to 20-ER-HG, the sphere centre of the outer corner.
  EXPECT_TRUE(Contains(text,
                       "translate([10-ER-HG,10-ER-HG,5-ER-HG]) rotate([-90,0,0]) "
                       "cylinder(20-10-ER-HG+ER+HG,ER,ER);\n"
                       "translate([10-ER-HG,10-ER-HG,5-ER-HG]) rotate([0,90,0]) "
                       "cylinder(20-10+ER+HG-ER-HG,ER,ER);\n"))
      << text;
  EXPECT_TRUE(Contains(text, "cylinder(5-0-2*ER-2*HG,ER,ER);\n")) << text;
  EXPECT_TRUE(Contains(text, "cylinder(10-0-ER-HG-ER-HG,ER,ER);\n")) << text;
}

TEST(WriteEdgeRounding, RawNumbersInTheLengths) {
  std::string text = Rounding({"X"}, 4, -2);
  // 5--2 is 5 minus -2, so this cylinder is 7-2*ER long.
  EXPECT_TRUE(Contains(text, "translate([0+ER,10-ER,-2+ER]) cylinder(5--2-2*ER,ER,ER);\n")) << text;
}

}  // namespace
