#include "polysolve/puzzle_input.h"

#include <gtest/gtest.h>

#include "testsupport/test_puzzles.h"

namespace polysolve {

using pieces::DrawingCell;

using testsupport::DrawingText;
using testsupport::PuzzleOf;

namespace {

// The pieces as piecegen finds them: one value joined through sides; a corner contact or a gap
// makes separate pieces; the characters and the line of definitions as the file has them.
TEST(PuzzleInput, PiecesCharactersAndDefinitions) {
  PuzzleInput input = PuzzleOf(
      "Settings are ignored: PolyminoType=x\n"
      "start2d A=1 B=1 .=0 ~=-3\n"
      "AB.A\n"
      ".~A.\n"
      "end2d\n");
  // AB is one piece (one value), the two A cells touching it only at corners are two more,
  // and the ~ is a fourth.
  ASSERT_EQ(input.pieces.size(), 4u);
  EXPECT_EQ(input.pieces[0], (std::vector<DrawingCell>{{0, 0}, {0, 1}}));
  EXPECT_EQ(input.style.pieceCharacter, (std::vector<uint8_t>{'A', 'A', '~', 'A'}));
  EXPECT_EQ(input.names, (std::vector<std::string>{"A", "A", "~", "A"}));
  EXPECT_EQ(input.style.definitionLine, "start2d A=1 B=1 .=0 ~=-3");
  EXPECT_EQ(input.style.definitions.value[uint8_t{'~'}], -3);
  // The region is the pieces' own cells.
  EXPECT_EQ(input.puzzle.region.size(), 5u);
  EXPECT_EQ(input.puzzle.pieceArea, 5);
  EXPECT_FALSE(input.hasPolyminoType);
}

TEST(PuzzleInput, RegionOfItsOwn) {
  PuzzleInput input = PuzzleOf(DrawingText({"aa"}), "start2d x=1 y=2 .=0\n.x.\nyx.\nend2d\n");
  EXPECT_EQ(input.puzzle.region, (std::vector<DrawingCell>{{0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(input.pieces.size(), 1u);
}

}  // namespace

}  // namespace polysolve
