#include "polysolve/cover_matrix.h"

#include <set>

#include <gtest/gtest.h>

#include "testsupport/test_puzzles.h"

namespace polysolve {

using testsupport::DrawingText;
using testsupport::InputFile;
using testsupport::PuzzleOf;
using testsupport::RectangleText;

namespace {

// Rows of every placement inside the region, each once: a domino has 7 places in 2x3 (3
// upright, 4 lying), a square's turns are one shape, and a hole takes places away.
TEST(CoverMatrix, EveryPlacementOnce) {
  struct Case {
    const char* what;
    std::string pieces, region;
    int32_t rows;
  } cases[] = {
      {"a domino in 2x3", DrawingText({"a", "a"}), RectangleText(2, 3), 7},
      {"a square in 3x3", DrawingText({"aa", "aa"}), RectangleText(3, 3), 4},
      {"a square in 3x3 less its middle", DrawingText({"aa", "aa"}),
       DrawingText({"###", "#.#", "###"}), 0},
      {"an L tromino in 2x2", DrawingText({"a.", "aa"}), RectangleText(2, 2), 4},
      {"the twelve pentominoes in 6x10", InputFile("pentominoes.txt"), "", 2056},
  };
  for (const Case& c : cases) {
    PuzzleInput input = PuzzleOf(c.pieces, c.region);
    CoverMatrix matrix = BuildCoverMatrix(input.puzzle);
    EXPECT_EQ(matrix.Rows(), c.rows) << c.what;
    std::set<std::pair<int32_t, std::vector<int32_t>>> seen;
    for (int32_t row = 0; row < matrix.Rows(); ++row) {
      std::vector<int32_t> cells(matrix.cells.begin() + matrix.begin[row],
                                 matrix.cells.begin() + matrix.begin[row + 1]);
      EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end())) << c.what;
      EXPECT_EQ(cells.size(), input.puzzle.types[matrix.type[row]].shape.size()) << c.what;
      EXPECT_TRUE(seen.insert({matrix.type[row], cells}).second) << c.what << ": twice";
    }
  }
}

std::vector<pieces::DrawingCell> Block(int32_t height, int32_t width) {
  std::vector<pieces::DrawingCell> cells;
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) cells.push_back({r, c});
  }
  return cells;
}

// The matrix stops at MaxMatrixCells placement cells: in the largest region, 99 by 99, a 30 by
// 40 block has 8,400 places of 1,200 cells and a 35 by 35 one 4,225 of 1,225, 15,255,625 cells
// in all; a 30 by 35 block adds 9,555,000 more.
TEST(CoverMatrix, StopsPastItsLargest) {
  const std::vector<pieces::DrawingCell> region = Block(99, 99);
  const Puzzle fits = MakePuzzle({Block(30, 40), Block(35, 35)}, region, false);
  const CoverMatrix full = BuildCoverMatrix(fits);
  EXPECT_FALSE(full.tooLarge);
  EXPECT_EQ(full.cells.size(), 15'255'625u);
  const Puzzle larger = MakePuzzle({Block(30, 40), Block(35, 35), Block(30, 35)}, region, false);
  const CoverMatrix stopped = BuildCoverMatrix(larger);
  EXPECT_TRUE(stopped.tooLarge);
  EXPECT_LE(static_cast<int64_t>(stopped.cells.size()), MaxMatrixCells);
}

TEST(CoverMatrix, Export) {
  PuzzleInput input = PuzzleOf(DrawingText({"a.b", "a.."}), RectangleText(1, 3));
  CoverMatrix matrix = BuildCoverMatrix(input.puzzle);
  // Cells 0 to 2 (along the row), the domino is item 3 and the single cell item 4.
  EXPECT_EQ(ExportCoverMatrix(input.puzzle, matrix, {0, 1, 3}), "5 3\n0 1 3\n1 2 3\n1 4\n");
}

}  // namespace

}  // namespace polysolve
