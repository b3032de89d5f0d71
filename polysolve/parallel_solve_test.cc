#include "polysolve/parallel_solve.h"

#include <gtest/gtest.h>

#include "testsupport/test_puzzles.h"

namespace polysolve {

using testsupport::InputFile;
using testsupport::PuzzleOf;
using testsupport::Solved;
using testsupport::SolvedPuzzle;

namespace {

const std::string Pentominoes = InputFile("pentominoes.txt");

// One thread or many: the same count and the same solutions in the same order, which is the
// order of one search from the start.
TEST(ParallelSolve, ThreadsDoNotChangeTheResult) {
  PuzzleInput input = PuzzleOf(Pentominoes, InputFile("square_8x8_hole.txt"));
  SolvedPuzzle one = Solved(input, 1, 1000);
  ASSERT_EQ(one.result.kept.size(), 65u);
  for (int32_t threads : {2, 8}) {
    SolvedPuzzle many = Solved(input, threads, 1000);
    EXPECT_EQ(many.result.solutions, one.result.solutions) << threads;
    EXPECT_EQ(many.result.kept, one.result.kept) << threads;
    SolvedPuzzle few = Solved(input, threads, 10);
    EXPECT_EQ(few.result.kept, std::vector<std::vector<int32_t>>(one.result.kept.begin(),
                                                                 one.result.kept.begin() + 10));
  }
  ExactCoverSearch search(one.input.puzzle, one.matrix, one.symmetry);
  DistinctSolutions distinct(one.matrix, one.symmetry);
  DistinctSolutions::Scratch scratch;
  std::vector<std::vector<int32_t>> inOrder;
  std::atomic<bool> stop{false};
  search.Run({}, stop, [&](std::span<const int32_t> rows) {
    if (distinct.Weigh(rows, scratch) > 0) inOrder.emplace_back(rows.begin(), rows.end());
  });
  EXPECT_EQ(inOrder, one.result.kept);

  SolvedPuzzle rectangle = Solved(PuzzleOf(Pentominoes), 1, 100);
  for (int32_t threads : {2, 8}) {
    SolvedPuzzle many = Solved(PuzzleOf(Pentominoes), threads, 100);
    EXPECT_EQ(many.result.solutions, 2339);
    EXPECT_EQ(many.result.kept, rectangle.result.kept) << threads;
  }
}

TEST(ParallelSolve, StopsWhenAskedWithThePartialCount) {
  std::atomic<bool> stop{true};
  SolvedPuzzle solved = Solved(PuzzleOf(Pentominoes), 4, 0, &stop);
  EXPECT_TRUE(solved.result.interrupted);
  EXPECT_EQ(solved.result.solutions, 0);
  EXPECT_EQ(solved.result.partsDone, 0);
  EXPECT_GT(solved.result.parts, 0);
}

}  // namespace

}  // namespace polysolve
