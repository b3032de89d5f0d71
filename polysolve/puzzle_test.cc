#include "polysolve/puzzle.h"

#include <gtest/gtest.h>

#include "polysolve/test_puzzles.h"

namespace {

TEST(Puzzle, GroupsPiecesOfOneShape) {
  // An L tetromino, a J (the L turned over), the L turned half round, and an I.
  std::string drawing =
      Drawing({"a...b...cc..d", "a...bbb..c..d", "aa.......c..d", "............d"});
  Puzzle twoSided = PuzzleOf(drawing).puzzle;
  ASSERT_EQ(twoSided.pieceCount, 4);
  ASSERT_EQ(twoSided.types.size(), 2u);
  EXPECT_EQ(twoSided.types[0].pieces, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(twoSided.types[1].pieces, std::vector<int32_t>{3});
  EXPECT_EQ(twoSided.pieceArea, 16);
  Puzzle oneSided = PuzzleOf(drawing, "", true).puzzle;
  ASSERT_EQ(oneSided.types.size(), 3u);
  EXPECT_EQ(oneSided.types[0].pieces, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(oneSided.types[1].pieces, std::vector<int32_t>{1});
  EXPECT_EQ(oneSided.types[2].pieces, std::vector<int32_t>{3});
}

TEST(Puzzle, RegionRunsAlongItsShorterSide) {
  Puzzle wide = PuzzleOf(Drawing({"a"}), Drawing({"###", "###"})).puzzle;
  EXPECT_EQ(wide.region, (std::vector<GridCell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
  Puzzle tall = PuzzleOf(Drawing({"a"}), Drawing({"##", "##", "##"})).puzzle;
  EXPECT_EQ(tall.region, (std::vector<GridCell>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
}

TEST(Puzzle, QuickImpossibilities) {
  struct Case {
    const char* what;
    std::string pieces, region, reason;
  } cases[] = {
      {"areas differ", Drawing({"ab"}), Drawing({"###"}),
       "the pieces cover 2 cells and the region has 3"},
      {"no region", Drawing({"a"}), "start2d #=1 .=0\n...\nend2d\n",
       "the pieces cover 1 cells and the region has 0"},
      {"a part no set of pieces fills", Drawing({"aa.bb"}), Drawing({"#.###"}),
       "a part of the region has 1 cells, which no set of the pieces covers"},
      {"chessboard colours: the T tetromino and a domino in 2x3", Drawing({"aaa.b", ".a..b"}),
       Drawing({"###", "###"}),
       "coloured as a chessboard, the region has 3 cells of one colour and 3 of the other, "
       "which the pieces cannot match"},
      {"colours that match", Drawing({"aaa.b", ".a..b"}), Drawing({"###.", ".###"}), ""},
      {"a piece too long", Drawing({"aaa.b"}), Drawing({"##", "##"}),
       "piece a fits nowhere in the region"},
      {"parts that sums fill", Drawing({"aa.b"}), Drawing({"##.#"}), ""},
      {"for the search to find", Drawing({"aa.bb"}), Drawing({"##", "##"}), ""},
  };
  for (const Case& c : cases) {
    PuzzleInput input = PuzzleOf(c.pieces, c.region);
    EXPECT_EQ(QuickImpossibility(input.puzzle, input.names), c.reason) << c.what;
  }
}

}  // namespace
