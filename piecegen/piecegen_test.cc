/*
 * Checks that the four settings are found on both sides of a drawing, and that the header lines
 * follow from them. The header cases fill PolyminoSettings directly, so they do not depend on the
 * reader, and compare the whole captured output, which fixes the order of the lines too.
 */
#include "piecegen/piecegen.h"

#include <string>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

using pieces::PolyminoSettings;
using pieces::ReadPolyminoSettings;
using pieces::UseHG;
using testsupport::Captured;
using testsupport::TextOf;

namespace {

TEST(ReadPolyminoSettings, AnyOrderAroundTheDrawing) {
  PolyminoSettings settings = ReadPolyminoSettings(
      TextOf("PolyminoZBottom=-2\nstart2d X=1\nX\nend2d\nPolyminoSquareSize=7.5\n"
             "PolyminoType=-3 PolyminoZTop= 12.25;\n"));
  EXPECT_EQ(settings.PolyminoType, -3);
  EXPECT_EQ(settings.PolyminoSquareSize, 7.5);
  EXPECT_EQ(settings.PolyminoZTop, 12.25);
  EXPECT_EQ(settings.PolyminoZBottom, -2);
  EXPECT_TRUE(UseHG(settings));
}

// Types -4 to 11 cross each threshold: ER starts at 2, $fn at 4, and HG goes with the odd types.
// The negative odd rows matter because -3 % 2 is -1 in C++, so a parity test against 1 would miss
// them.
TEST(WritePolyminoHeader, LinesByType) {
  const std::string comments = "//PolyminoSquareSize=10\n//PolyminoZTop=5\n//PolyminoZBottom=0\n";
  struct Case {
    int32_t type;
    std::string before;
  } cases[] = {
      {-4, ""},
      {-3, "HG=0.05;\n"},
      {-2, ""},
      {-1, "HG=0.05;\n"},
      {0, ""},
      {1, "HG=0.05;\n"},
      {2, "ER=1;\n"},
      {3, "ER=1;\nHG=0.05;\n"},
      {4, "ER=1;\n$fn=40;\n"},
      {5, "ER=1;\n$fn=40;\nHG=0.05;\n"},
      {6, "ER=1;\n$fn=40;\n"},
      {7, "ER=1;\n$fn=40;\nHG=0.05;\n"},
      {8, "ER=1;\n$fn=40;\n"},
      {9, "ER=1;\n$fn=40;\nHG=0.05;\n"},
      {10, "ER=1;\n$fn=40;\n"},
      {11, "ER=1;\n$fn=40;\nHG=0.05;\n"},
  };
  for (const Case& c : cases) {
    PolyminoSettings settings{c.type, 10, 5, 0};
    EXPECT_EQ(Captured([&] { WritePolyminoHeader(settings); }),
              c.before + "//PolyminoType=" + std::to_string(c.type) + "\n" + comments);
  }
  // ER scales with the square size, 2.5 giving 0.25 where 10 gave 1, while HG stays 0.05.
  // 12.3456789 comes out rounded to six significant digits.
  PolyminoSettings fractional{5, 2.5, 12.3456789, -0.5};
  EXPECT_EQ(Captured([&] { WritePolyminoHeader(fractional); }),
            "ER=0.25;\n$fn=40;\nHG=0.05;\n//PolyminoType=5\n//PolyminoSquareSize=2.5\n"
            "//PolyminoZTop=12.3457\n//PolyminoZBottom=-0.5\n");
}

}  // namespace
