#include "polysolve/distinct_solutions.h"

#include <gtest/gtest.h>

#include "testsupport/test_puzzles.h"

namespace polysolve {

using testsupport::DrawingText;
using testsupport::InputFile;
using testsupport::PuzzleOf;
using testsupport::RectangleText;
using testsupport::Solved;
using testsupport::SolvedPuzzle;

namespace {

// Two dominoes in a 2x2 square: no piece of its own, so both tilings are weighed against the
// whole group of 8. The lying pair has the smaller key and is counted, standing for both.
TEST(DistinctSolutions, CountsTheSmallestOfAClass) {
  PuzzleInput input = PuzzleOf(DrawingText({"a.b", "a.b"}), RectangleText(2, 2));
  CoverMatrix matrix = BuildCoverMatrix(input.puzzle);
  SymmetryBreak symmetry = BreakSymmetry(input.puzzle, matrix);
  ASSERT_TRUE(symmetry.checkWholeGroup);
  ASSERT_EQ(symmetry.group.size(), 8u);
  // Rows: upright at column 0 and 1 (cells 0+2, 1+3), lying at row 0 and 1 (0+1, 2+3).
  ASSERT_EQ(matrix.Rows(), 4);
  DistinctSolutions distinct(matrix, symmetry);
  DistinctSolutions::Scratch scratch;
  std::vector<int32_t> upright = {0, 1}, lying = {2, 3};
  std::vector<int32_t> key;
  distinct.Key(lying, 0, key);
  EXPECT_EQ(key, (std::vector<int32_t>{0, 0, 2, 2}));
  distinct.Key(upright, 0, key);
  EXPECT_EQ(key, (std::vector<int32_t>{0, 1, 0, 1}));
  EXPECT_EQ(distinct.Weigh(upright, scratch), 0);
  // Four of the eight symmetries fix the lying pair: its class holds 8 / 4 = 2 tilings.
  EXPECT_EQ(distinct.Weigh(lying, scratch), 2);
}

// With a first piece whose placements no symmetry fixes, every tiling counts for |G|.
TEST(DistinctSolutions, TrivialStabilizersWeighTheWholeGroup) {
  SolvedPuzzle solved = Solved(PuzzleOf(InputFile("pentominoes.txt")), 1, 1);
  DistinctSolutions distinct(solved.matrix, solved.symmetry);
  DistinctSolutions::Scratch scratch;
  EXPECT_EQ(distinct.Weigh(solved.kept[0], scratch), 4);
}

}  // namespace

}  // namespace polysolve
