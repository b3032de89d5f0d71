/*
 * Checks MakePuzzle and QuickImpossibility on small drawings: how pieces are grouped into types,
 * in what order the region's cells are listed, and which proof of impossibility is reported. Most
 * puzzles come from drawing text through PuzzleOf; the one with a repeated region cell calls
 * MakePuzzle directly.
 */
#include "polysolve/puzzle.h"

#include <gtest/gtest.h>

#include "testsupport/test_puzzles.h"

namespace polysolve {

using pieces::DrawingCell;

using testsupport::DrawingText;
using testsupport::PuzzleOf;

namespace {

TEST(Puzzle, GroupsPiecesOfOneShape) {
  // An L tetromino, a J (the L turned over), the L turned half round, and an I.
  std::string drawing =
      DrawingText({"a...b...cc..d", "a...bbb..c..d", "aa.......c..d", "............d"});
  Puzzle twoSided = PuzzleOf(drawing).puzzle;
  ASSERT_EQ(twoSided.pieceCount, 4);
  ASSERT_EQ(twoSided.types.size(), 2u);
  EXPECT_EQ(twoSided.types[0].pieces, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(twoSided.types[1].pieces, std::vector<int32_t>{3});
  EXPECT_EQ(twoSided.pieceArea, 16);
  Puzzle oneSided = PuzzleOf(drawing, "", true).puzzle;
  ASSERT_EQ(oneSided.types.size(), 3u);
  // Turning alone never maps the L onto the J, so piece 1 gets a type of its own. Types keep the
  // order of their first pieces: 0, 1, 3.
  EXPECT_EQ(oneSided.types[0].pieces, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(oneSided.types[1].pieces, std::vector<int32_t>{1});
  EXPECT_EQ(oneSided.types[2].pieces, std::vector<int32_t>{3});
}

TEST(Puzzle, RegionRunsAlongItsShorterSide) {
  Puzzle wide = PuzzleOf(DrawingText({"a"}), DrawingText({"###", "###"})).puzzle;
  // Two rows by three columns is wider than tall, so each column of two is finished before the
  // next. The areas differ here, which does not matter to the order.
  EXPECT_EQ(wide.region,
            (std::vector<DrawingCell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
  Puzzle tall = PuzzleOf(DrawingText({"a"}), DrawingText({"##", "##", "##"})).puzzle;
  EXPECT_EQ(tall.region,
            (std::vector<DrawingCell>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
}

TEST(Puzzle, ARegionCellGivenTwiceCountsOnce) {
  const Puzzle puzzle = MakePuzzle({{{0, 0}, {0, 1}}}, {{0, 1}, {0, 0}, {0, 1}}, false);
  EXPECT_EQ(puzzle.region, (std::vector<DrawingCell>{{0, 0}, {0, 1}}));
  // Had the repeated cell been kept, the region would have 3 cells against the piece's 2, and the
  // areas would be reported as different.
  EXPECT_EQ(QuickImpossibility(puzzle, {"a"}), "");
}

// The reasons are compared word for word. In the stripes case the bar must lie along a row of the
// 2x4 region and covers one cell of column 1, while the square covers none or two. Together that
// is 1 or 3, never the 2 cells there.
TEST(Puzzle, QuickImpossibilities) {
  struct Case {
    const char* what;
    std::string pieces, region, reason;
  } cases[] = {
      {"areas differ", DrawingText({"ab"}), DrawingText({"###"}),
       "the pieces cover 2 cells and the region has 3"},
      {"no region", DrawingText({"a"}), "start2d #=1 .=0\n...\nend2d\n",
       "the pieces cover 1 cells and the region has 0"},
      {"a part no set of pieces fills", DrawingText({"aa.bb"}), DrawingText({"#.###"}),
       "a part of the region has 1 cells, which no set of the pieces covers"},
      {"chessboard colours: the T tetromino and a domino in 2x3", DrawingText({"aaa.b", ".a..b"}),
       DrawingText({"###", "###"}),
       "coloured as a chessboard, the region has 3 cells of one colour and 3 of the other, "
       "which the pieces cannot match"},
      {"colours that match", DrawingText({"aaa.b", ".a..b"}), DrawingText({"###.", ".###"}), ""},
      {"a piece too long", DrawingText({"aaa.b"}), DrawingText({"##", "##"}),
       "piece a fits nowhere in the region"},
      {"parts that sums fill", DrawingText({"aa.b"}), DrawingText({"##.#"}), ""},
      {"for the search to find", DrawingText({"aa.bb"}), DrawingText({"##", "##"}), ""},
      {"stripes: a bar and a square in 2x4", DrawingText({"aaaa.bb", ".....bb"}),
       DrawingText({"####", "####"}),
       "coloured by columns mod 3, the region has 2 cells in columns 1 mod 3 (its first column "
       "0), which the pieces cannot match"},
  };
  for (const Case& c : cases) {
    PuzzleInput input = PuzzleOf(c.pieces, c.region);
    EXPECT_EQ(QuickImpossibility(input.puzzle, input.names), c.reason) << c.what;
    // Without the stripes every other proof still stands.
    const bool stripes =
        c.reason.starts_with("coloured by columns") || c.reason.starts_with("coloured by rows");
    // The stripes case passes the other proofs, so leaving the stripes out must give an empty
    // reason.
    EXPECT_EQ(QuickImpossibility(input.puzzle, input.names, false), stripes ? "" : c.reason)
        << c.what;
  }
}

}  // namespace

}  // namespace polysolve
