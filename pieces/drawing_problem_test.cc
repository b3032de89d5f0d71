#include "pieces/drawing_problem.h"

#include <string>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

namespace pieces {

using testsupport::TextOf;

namespace {

using Kind = DrawingProblem::Kind;

// Each fault is named where it stands: the line counted from the one after start2d, the
// character counted from 1 in characters (not bytes), and the line's bytes.
TEST(ReadDesignDrawing, Problems) {
  const std::string rows100 = "start2d #=1\n" + [] {
    std::string rows;
    for (int i = 0; i < 100; ++i) rows += "#\n";
    return rows;
  }() + "end2d\n";
  struct Case {
    std::string text;
    Kind kind;
    int32_t row, column;
    std::string line;  // the text of the line at fault
    std::string message;
  } cases[] = {
      {"start2d #=1 .=0\n##########\n#.#.#.#.#.\n#########\nend2d\n", Kind::UnequalWidth, 3, 10,
       "#########", "Row 3 has 9 cells; the rows above have 10"},
      {"start2d #=1\n##\n#\nend2d\n", Kind::UnequalWidth, 2, 2, "#",
       "Row 2 has 1 cell; the row above has 2"},
      // A row too long is marked at its first cell too many; blank lines count as lines, and a
      // CR LF is one line break.
      {"start2d #=1\r\n\r\n# #\r\n# # #\r\nend2d\r\n", Kind::UnequalWidth, 3, 5, "# # #",
       "Row 3 has 3 cells; the row above has 2"},
      {"start2d #=1 .=0\n#.#\n#Q\nend2d\n", Kind::Undefined, 2, 2, "#Q",
       "'Q' is not defined on the start2d line"},
      // The undefined character on the row at fault is named before one on the rows above.
      {"start2d #=1\n#x#\n##\n#y\nend2d\n", Kind::Undefined, 3, 2, "#y",
       "'y' is not defined on the start2d line"},
      {"start2d #=1\n#Q#\n###\nend2d\n", Kind::Undefined, 1, 2, "#Q#",
       "'Q' is not defined on the start2d line"},
      // A line without cells is free text, and a character is counted whole.
      {"start2d #=1\nnotes\n##\n\xc3\xa9#\nend2d\n", Kind::Undefined, 3, 1, "\xc3\xa9#",
       "'\xc3\xa9' is not defined on the start2d line"},
      {"start2d #=1\n#\n", Kind::NoEnd, 0, 1, "start2d #=1", "The drawing has no end2d line"},
      {"x\nstart2d\n#\nend2d\n", Kind::NoDefinitions, 0, 1, "start2d",
       "The start2d line defines no character: write one as #=1"},
      {rows100, Kind::TooTall, 100, 1, "#",
       "Row 100 is one too many: a drawing has at most 99 rows"},
      {"start2d #=1\n" + std::string(100, '#') + "\nend2d\n", Kind::TooWide, 1, 100,
       std::string(100, '#'), "Row 1 has 100 cells; a drawing has at most 99 cells a row"},
      {std::string("start2d #=1\n#\0#\nend2d\n", 22), Kind::NotText, 0, 0, "",
       "This file is not a text drawing"},
      {"start2d #=1\n#\xe9#\nend2d\n", Kind::NotText, 0, 0, "", "This file is not a text drawing"},
  };
  for (const Case& c : cases) {
    const DesignReading reading = ReadDesignDrawing(TextOf(c.text));
    ASSERT_TRUE(reading.problem.has_value()) << c.text;
    const DrawingProblem& p = *reading.problem;
    EXPECT_FALSE(reading.drawing.has_value()) << c.text;
    EXPECT_EQ(p.kind, c.kind) << c.text;
    EXPECT_EQ(p.row, c.row) << c.text;
    EXPECT_EQ(p.column, c.column) << c.text;
    EXPECT_EQ(p.message, c.message) << c.text;
    if (c.kind == Kind::NotText) continue;
    EXPECT_EQ(c.text.substr(p.lineStart, p.lineEnd - p.lineStart), c.line) << c.text;
  }
}

TEST(ReadDesignDrawing, GoodDrawingOrNone) {
  const DesignReading good = ReadDesignDrawing(TextOf("caf\xc3\xa9\nstart2d #=1\n##\nend2d\n"));
  EXPECT_FALSE(good.problem.has_value());
  ASSERT_TRUE(good.drawing.has_value());
  EXPECT_EQ(good.drawing->width, 2);
  const DesignReading none = ReadDesignDrawing(TextOf("no drawing here\n"));
  EXPECT_FALSE(none.problem.has_value());
  EXPECT_FALSE(none.drawing.has_value());
}

TEST(IsText, Utf8) {
  struct Case {
    std::string bytes;
    bool text;
  } cases[] = {
      {"", true},
      {"plain\r\n\t", true},
      {"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", true},
      {std::string("a\0b", 3), false},
      {"\xc0\xaf", false},          // an overlong slash
      {"\xe0\x80\xaf", false},      // the same in three bytes
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xf4\x90\x80\x80", false},  // past the last code point
      {"\xe2\x82", false},          // cut short
      {"\xa9", false},              // a continuation alone
      {"\xc3\x28", false},          // a lead byte without its continuation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsText({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()}), c.text)
        << c.bytes;
  }
}

}  // namespace

}  // namespace pieces
