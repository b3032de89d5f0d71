/*
 * Checks the drawing reader on short texts, comparing the returned position of the end keyword,
 * the shape left in the two globals and the cells. The tests of shape and cells share one helper,
 * which copies the globals out before another read can change them. The remaining tests call the
 * readers directly, for the cell characters and the definitions.
 */
#include "textscan/object2d.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

using testsupport::TextOf;

namespace {

// Holds copies of the global shape, so that two reads can be compared side by side.
struct Read {
  int32_t result;
  int32_t width, height;
  std::vector<int> cells;
};

Read ReadObject(const std::string& text, int32_t start = 0) {
  static int8_t cells[MaxObjectCells];
  Read read;
  read.result = ReadNextObject2D(reinterpret_cast<const uint8_t*>(text.data()),
                                 static_cast<int32_t>(text.size()), start, cells);
  read.width = Object2DWidth;
  read.height = Object2DHeight;
  // The buffer is static and keeps cells of earlier reads, so only the first width * height count.
  // After a result of -1 the shape is that of an earlier drawing, and no cells are taken.
  for (int32_t i = 0; read.result >= 0 && i < Object2DWidth * Object2DHeight; ++i) {
    read.cells.push_back(cells[i]);
  }
  return read;
}

TEST(ReadNextObject2D, Drawings) {
  // The result is a byte offset: in "LF" the first line takes 16 bytes and each row 4, so "end2d"
  // stands at 16 + 4 + 4 = 24; "CR LF" has one more byte on each of three lines, 27. In "blank
  // defined" the byte just before "=" is the blank, so "#" stays undefined and "# #" gives one
  // cell. In "low eight bits" 300 becomes 300 - 256 = 44.
  struct Case {
    const char* what;
    std::string text;
    int32_t result, width, height;
    std::vector<int> cells;
  } cases[] = {
      {"LF", "start2d #=1 .=0\n#.#\n###\nend2d\n", 24, 3, 2, {1, 0, 1, 1, 1, 1}},
      {"CR LF", "start2d #=1 .=0\r\n#.#\r\n###\r\nend2d\r\n", 27, 3, 2, {1, 0, 1, 1, 1, 1}},
      {"CR", "start2d #=1 .=0\r#.#\r###\rend2d\r", 24, 3, 2, {1, 0, 1, 1, 1, 1}},
      {"spacing and lines without cells",
       "start2d #=1\n\n # # \n\nxx\n # #\nend2d\n",
       28,
       2,
       2,
       {1, 1, 1, 1}},
      {"redefined", "start2d #=1 #=2\n#\nend2d\n", 18, 1, 1, {2}},
      {"no separator", "start2d a=1b=2\nab\nend2d\n", 18, 2, 1, {1, 2}},
      {"blank defined", "start2d # =1\n# #\nend2d\n", 17, 1, 1, {1}},
      {"low eight bits", "start2d #=300 .=-1\n#.\nend2d\n", 22, 2, 1, {44, -1}},
      {"last byte of the keyword", "start2d=5\nddd\nend2d\n", 14, 3, 1, {5, 5, 5}},
      {"e of end2d", "start2d e=1 #=2\n##\nend2d\n", 19, 2, 1, {2, 2}},
      {"end2d line not read", "start2d #=1\n##\n##end2d\n", 17, 2, 1, {1, 1}},
      {"no end2d", "start2d #=1\n#\n", -1, 0, 0, {}},
      {"no start2d", "#=1\n#\nend2d\n", -1, 0, 0, {}},
      {"keywords inside words", "xstart2dx #=1\n#\nxend2dx\n", 17, 1, 1, {1}},
  };
  for (const Case& c : cases) {
    // Cleared so that a shape left by the case before cannot pass for this one's.
    Object2DWidth = 0;
    Object2DHeight = 0;
    Read read = ReadObject(c.text);
    EXPECT_EQ(read.result, c.result) << c.what;
    if (c.result < 0) continue;
    EXPECT_EQ(read.width, c.width) << c.what;
    EXPECT_EQ(read.height, c.height) << c.what;
    EXPECT_EQ(read.cells, c.cells) << c.what;
  }
}

// The only line break before "end2d" ends the definition line, so the row loop never runs.
TEST(ReadNextObject2D, NoRowsKeepsThePreviousWidth) {
  Object2DWidth = 7;
  Read read = ReadObject("start2d #=1\nend2d\n");
  EXPECT_EQ(read.result, 12);
  EXPECT_EQ(read.height, 0);
  EXPECT_EQ(read.width, 7);
}

TEST(ReadNextObject2D, ReadsBlocksInTurn) {
  std::string text = "start2d #=1\n#\nend2d\nstart2d .=2\n..\nend2d\n";
  Read first = ReadObject(text);
  EXPECT_EQ(first.result, 14);
  EXPECT_EQ(first.cells, std::vector<int>{1});
  // Starting at the first block's "end2d" is enough, since the search for "start2d" goes on from
  // there.
  Read second = ReadObject(text, first.result);
  EXPECT_EQ(second.result, 35);
  EXPECT_EQ(second.width, 2);
  EXPECT_EQ(second.cells, (std::vector<int>{2, 2}));
}

// A checkerboard of 99 by 99, 9801 cells; the last has r + c = 98 + 98, which is even, hence "#"
// and 1.
TEST(ReadNextObject2D, LargestDrawing) {
  std::string text = "start2d #=1 .=0\n";
  for (int r = 0; r < MaxObjectSize; ++r) {
    for (int c = 0; c < MaxObjectSize; ++c) text += (r + c) % 2 ? '.' : '#';
    text += '\n';
  }
  text += "end2d\n";
  Read read = ReadObject(text);
  EXPECT_EQ(read.width, 99);
  EXPECT_EQ(read.height, 99);
  ASSERT_EQ(read.cells.size(), 9801u);
  EXPECT_EQ(read.cells[0], 1);
  EXPECT_EQ(read.cells[1], 0);
  EXPECT_EQ(read.cells[9800], 1);
}

}  // namespace

namespace {

// A and B share the value 1, so only the characters can tell their cells apart.
TEST(ReadNextObject2D, CharactersAndDefinitions) {
  const std::string text = "start2d A=1 B=1 .=0 C=300\nAB.\n.C A\nend2d\n";
  static int8_t cells[MaxObjectCells];
  static uint8_t chars[MaxObjectCells];
  // The arrays hold no values until a successful read assigns the whole struct, hence the ASSERT
  // on the result before they are looked at.
  CharMap map;
  ASSERT_GE(ReadNextObject2D(reinterpret_cast<const uint8_t*>(text.data()),
                             static_cast<int32_t>(text.size()), 0, cells, chars, &map),
            0);
  EXPECT_EQ(std::string(chars, chars + 6), "AB..CA");
  EXPECT_TRUE(map.defined['A'] && map.defined['B'] && map.defined['.'] && map.defined['C']);
  EXPECT_FALSE(map.defined[' ']);
  EXPECT_EQ(map.value['B'], 1);
  EXPECT_EQ(map.value['C'], 44);
}

// The line of "start2d" ends at its line break, or with the text; the definitions read through
// ReadDrawingOrFail are those of ReadNextObject2D.
TEST(ReadDrawingOrFail, DefinitionLine) {
  static int8_t cells[MaxObjectCells];
  static uint8_t chars[MaxObjectCells];
  CharMap map;
  std::string text = "x start2d a=1 .=0\r\na.\r\nend2d\r\n";
  ReadDrawingOrFail(TextOf(text), cells, chars, &map);
  EXPECT_EQ(text.substr(map.lineStart, map.lineEnd - map.lineStart), "start2d a=1 .=0");
  EXPECT_TRUE(map.defined['a'] && map.defined['.']);
  EXPECT_EQ(std::string(chars, chars + 2), "a.");
  // Without a line break the definition line runs to the end of the text, 17 bytes, and there are
  // no rows.
  ReadDrawingOrFail(TextOf("start2d #=1 end2d"), cells, nullptr, &map);
  EXPECT_EQ(map.lineStart, 0);
  EXPECT_EQ(map.lineEnd, 17);
}

}  // namespace
