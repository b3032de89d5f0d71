#include "polysolve/fixed_tilings.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "polysolve/distinct_solutions.h"
#include "polysolve/exact_cover_search.h"
#include "testsupport/test_puzzles.h"

namespace polysolve {

using testsupport::DrawingText;
using testsupport::PuzzleOf;
using testsupport::RectangleText;

namespace {

// For every symmetry of puzzles without a piece of their own, the orbit search counts exactly
// the tilings that the symmetry maps onto themselves: those of all tilings listed whose key
// equals the key of their image. The 2x2 square of two dominoes is checked by hand too: the
// half turn and the two mirrors along the sides fix both tilings, the quarter turns and the
// diagonal mirrors none.
TEST(FixedTilings, CountsTheTilingsEachSymmetryFixes) {
  struct Case {
    const char* what;
    std::string pieces, region;
    bool oneSided;
  } cases[] = {
      {"two dominoes 2x2", DrawingText({"a.b", "a.b"}), RectangleText(2, 2), false},
      {"eight dominoes 4x4", DrawingText({"a.b.c.d.e.f.g.h", "a.b.c.d.e.f.g.h"}),
       RectangleText(4, 4), false},
      {"four L trominoes 3x4", DrawingText({"a..b..c..d", "aa.bb.cc.dd"}), RectangleText(3, 4),
       false},
      {"four L tetrominoes 4x4", DrawingText({"a..b..c..d", "a..b..c..d", "aa.bb.cc.dd"}),
       RectangleText(4, 4), false},
      {"one-sided two L and two J in 4x4: mirrors exchange them",
       DrawingText({"aaa.bbb.ccc.ddd", "a.....b.c.....d"}), RectangleText(4, 4), true},
  };
  for (const Case& c : cases) {
    PuzzleInput input = PuzzleOf(c.pieces, c.region, c.oneSided);
    CoverMatrix matrix = BuildCoverMatrix(input.puzzle);
    SymmetryBreak symmetry = BreakSymmetry(input.puzzle, matrix);
    ASSERT_EQ(symmetry.firstType, -1) << c.what;
    ExactCoverSearch search(input.puzzle, matrix, symmetry);
    DistinctSolutions distinct(matrix, symmetry);
    std::vector<std::vector<int32_t>> tilings;
    std::atomic<bool> stop{false};
    search.Run({}, stop, [&](std::span<const int32_t> rows) {
      tilings.emplace_back(rows.begin(), rows.end());
    });
    ASSERT_FALSE(tilings.empty()) << c.what;
    std::vector<int64_t> fixed;
    for (int32_t g = 0; g < static_cast<int32_t>(symmetry.group.size()); ++g) {
      int64_t expected = 0;
      std::vector<int32_t> key, image;
      for (const std::vector<int32_t>& rows : tilings) {
        distinct.Key(rows, 0, key);
        distinct.Key(rows, g, image);
        expected += key == image;
      }
      fixed.push_back(CountFixedTilings(matrix, symmetry, search.Copies(), g, stop));
      EXPECT_EQ(fixed.back(), expected) << c.what << ", symmetry " << g;
    }
    if (std::string(c.what) == "two dominoes 2x2") {
      std::sort(fixed.begin(), fixed.end());
      EXPECT_EQ(fixed, (std::vector<int64_t>{0, 0, 0, 0, 2, 2, 2, 2}));
    }
  }
}

TEST(FixedTilings, StopsWhenAsked) {
  PuzzleInput input = PuzzleOf(DrawingText({"a.b", "a.b"}), RectangleText(2, 2));
  CoverMatrix matrix = BuildCoverMatrix(input.puzzle);
  SymmetryBreak symmetry = BreakSymmetry(input.puzzle, matrix);
  ExactCoverSearch search(input.puzzle, matrix, symmetry);
  std::atomic<bool> stop{true};
  EXPECT_EQ(CountFixedTilings(matrix, symmetry, search.Copies(), 1, stop), -1);
}

}  // namespace

}  // namespace polysolve
