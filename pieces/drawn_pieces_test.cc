#include "pieces/drawn_pieces.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

namespace pieces {

using testsupport::TextOf;

namespace {

// Cells, characters and pieces as the file draws them: bytes that are not drawing characters
// take no cell, one value joined through sides is one piece whatever its characters, and a
// piece's character is that of its first cell in reading order.
TEST(ReadDrawnPieces, CellsCharactersAndPieces) {
  const std::string text = "start2d A=1 B=1 .=0 ~=-3\nB A. A\n.~ A.\nend2d\n";
  const DrawnPieces drawn = ReadDrawnPieces(TextOf(text), 10);
  const DrawnCells& d = drawn.drawing;
  EXPECT_EQ(d.end, static_cast<int32_t>(text.find("end2d")));
  EXPECT_EQ(d.width, 4);
  EXPECT_EQ(d.height, 2);
  EXPECT_EQ(d.values, (std::vector<int8_t>{1, 1, 0, 1, 0, -3, 1, 0}));
  EXPECT_EQ(std::string(d.characters.begin(), d.characters.end()), "BA.A.~A.");
  EXPECT_TRUE(d.definitions.defined[uint8_t{'~'}]);
  ASSERT_EQ(drawn.pieces.size(), 4u);
  std::string characters;
  for (size_t i = 0; i < drawn.pieces.size(); ++i) characters += char(drawn.Character(i));
  EXPECT_EQ(characters, "BA~A");
  EXPECT_EQ(drawn.pieces[2].value, -3);
  EXPECT_EQ(drawn.pieces[0].cells, (std::vector<DrawingCell>{{0, 0}, {0, 1}}));
  // Outlined for cells of the size given: the first piece spans 20 by 10 at the top left.
  double right = 0, bottom = 100;
  for (const OutlineVertex& v : drawn.pieces[0].outline.vertices) {
    right = std::max(right, v.x);
    bottom = std::min(bottom, v.y);
  }
  EXPECT_EQ(right, 20);
  EXPECT_EQ(bottom, 10);
}

// A drawing without rows is 0 by 0, also after a wider one: the reader keeps the old width,
// which must not reach the caller.
TEST(ReadDrawnCells, ADrawingWithoutRowsHasNoWidth) {
  ASSERT_EQ(ReadDrawnCells(TextOf("start2d #=1\n###\nend2d\n")).width, 3);
  const DrawnCells empty = ReadDrawnCells(TextOf("start2d #=1\n\nend2d\n"));
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
  EXPECT_TRUE(empty.values.empty());
  EXPECT_TRUE(ReadDrawnPieces(TextOf("start2d #=1\nend2d\n"), 1).pieces.empty());
}

// Without a block there is nothing to find, and reading ends the run.
TEST(ReadDrawnCells, NoDrawing) {
  EXPECT_FALSE(FindDrawnCells(TextOf("start2d #=1\n#\n")).has_value());
  EXPECT_EQ(FindDrawnCells(TextOf("start2d #=1\n#\nend2d")).value().width, 1);
  EXPECT_EXIT(ReadDrawnCells(TextOf("start2d #=1\n#\n")), testing::ExitedWithCode(1), "");
}

// An object in a print file is named "5" where a message says "piece of value 5".
TEST(PieceName, CharacterOrValue) {
  struct Case {
    uint8_t character;
    int8_t value;
    const char* name;
    const char* inText;
  } cases[] = {
      {'A', 1, "A", "A"},
      {'!', 2, "!", "!"},
      {'~', -3, "~", "~"},
      {' ', 5, "5", "of value 5"},
      {0x7f, -1, "-1", "of value -1"},
      {0xe9, 7, "7", "of value 7"},
      {'\t', 0, "0", "of value 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PieceName(c.character, c.value), c.name) << int(c.character);
    EXPECT_EQ(PieceNameInText(c.character, c.value), c.inText) << int(c.character);
  }
}

}  // namespace

}  // namespace pieces
