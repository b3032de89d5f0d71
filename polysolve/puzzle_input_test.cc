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

// A drawing of cubes: its pieces join through faces across layers, the region is its cubes
// in the search's order (the shortest axis fastest), and a flat REGION is one layer of cubes.
TEST(PuzzleInput, PiecesOfCubes) {
  const std::string cubes =
      "PolycubeLayers=2\n"
      "start2d A=1 B=2 .=0\nAAB\nend2d\n"
      "start2d A=1 B=2 .=0\nA.B\nend2d\n";
  PuzzleInput input = PuzzleOf(cubes);
  EXPECT_EQ(input.puzzle.grid, Grid::Cubic);
  EXPECT_TRUE(input.puzzle.oneSided);
  ASSERT_EQ(input.pieces.size(), 2u);
  EXPECT_EQ(input.pieces[0], (std::vector<DrawingCell>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  EXPECT_EQ(input.names, (std::vector<std::string>{"A", "B"}));
  // Three columns, two layers, one row: the row, then the layers, then the columns.
  EXPECT_EQ(input.puzzle.region,
            (std::vector<DrawingCell>{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 2, 0}, {0, 2, 1}}));
  PuzzleInput flat = PuzzleOf(cubes, "start2d #=1 .=0\n###\n.##\nend2d\n");
  EXPECT_EQ(flat.puzzle.grid, Grid::Cubic);
  EXPECT_EQ(flat.puzzle.region.size(), 5u);
  for (const DrawingCell& cell : flat.puzzle.region) EXPECT_EQ(cell.layer, 0);
}

}  // namespace

}  // namespace polysolve
