#include "polysolve/parallel_solve.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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
  ASSERT_EQ(one.kept.size(), 65u);
  for (int32_t threads : {2, 8}) {
    SolvedPuzzle many = Solved(input, threads, 1000);
    EXPECT_EQ(many.result.solutions, one.result.solutions) << threads;
    EXPECT_EQ(many.kept, one.kept) << threads;
    SolvedPuzzle few = Solved(input, threads, 10);
    EXPECT_EQ(few.kept, std::vector<std::vector<int32_t>>(one.kept.begin(), one.kept.begin() + 10));
  }
  ExactCoverSearch search(one.input.puzzle, one.matrix, one.symmetry);
  DistinctSolutions distinct(one.matrix, one.symmetry);
  DistinctSolutions::Scratch scratch;
  std::vector<std::vector<int32_t>> inOrder;
  std::atomic<bool> stop{false};
  search.Run({}, stop, [&](std::span<const int32_t> rows) {
    if (distinct.Weigh(rows, scratch) > 0) inOrder.emplace_back(rows.begin(), rows.end());
  });
  EXPECT_EQ(inOrder, one.kept);

  SolvedPuzzle rectangle = Solved(PuzzleOf(Pentominoes), 1, 100);
  for (int32_t threads : {2, 8}) {
    SolvedPuzzle many = Solved(PuzzleOf(Pentominoes), threads, 100);
    EXPECT_EQ(many.result.solutions, 2339);
    EXPECT_EQ(many.kept, rectangle.kept) << threads;
  }
}

// --first N: the first N solutions of the full list, on any number of threads, and then the
// search stops; with N beyond the count, the whole search.
TEST(ParallelSolve, FirstSolutionsAreThoseOfTheWholeList) {
  PuzzleInput input = PuzzleOf(Pentominoes, InputFile("square_8x8_hole.txt"));
  SolvedPuzzle whole = Solved(input, 1, 1000);
  ASSERT_EQ(whole.kept.size(), 65u);
  SolveSettings first;
  first.stopAtKeep = true;
  for (int64_t n : {1, 2, 17, 64}) {
    for (int32_t threads : {1, 3, 8}) {
      SolvedPuzzle solved = Solved(input, threads, n, nullptr, first);
      EXPECT_EQ(solved.result.end, SolveEnd::EnoughKept) << n << " " << threads;
      EXPECT_EQ(solved.result.solutions, n);
      EXPECT_EQ(solved.kept,
                std::vector<std::vector<int32_t>>(whole.kept.begin(), whole.kept.begin() + n))
          << n << " on " << threads;
    }
  }
  SolvedPuzzle all = Solved(input, 4, 66, nullptr, first);
  EXPECT_EQ(all.result.end, SolveEnd::Finished);
  EXPECT_EQ(all.result.solutions, 65);
  EXPECT_EQ(all.kept, whole.kept);
}

// Printing every solution on many threads, with room for only a few held by the parts later
// in the order: every one of them, in order.
TEST(ParallelSolve, PrintsMoreSolutionsThanAreHeld) {
  SolvedPuzzle one = Solved(PuzzleOf(Pentominoes), 1, 1 << 20);
  ASSERT_EQ(one.kept.size(), 2339u);
  for (int64_t held : {0, 3}) {
    SolveSettings settings;
    settings.held = held;
    EXPECT_EQ(Solved(PuzzleOf(Pentominoes), 8, 1 << 20, nullptr, settings).kept, one.kept) << held;
  }
}

TEST(ParallelSolve, StopsWhenAskedWithThePartialCount) {
  std::atomic<bool> stop{true};
  SolvedPuzzle solved = Solved(PuzzleOf(Pentominoes), 4, 0, &stop);
  EXPECT_EQ(solved.result.end, SolveEnd::Interrupted);
  EXPECT_EQ(solved.result.solutions, 0);
  EXPECT_EQ(solved.result.partsDone, 0);
  EXPECT_GT(solved.result.parts, 0);
}

// Five sets of the pentominoes in a 10 by 30 rectangle: a search whose every part lasts far
// longer than a test.
std::string FiveSets() {
  const size_t begin = Pentominoes.find("\nVZ") + 1, end = Pentominoes.find("end2d");
  std::string text = Pentominoes.substr(0, begin);
  for (int i = 0; i < 5; ++i) text += Pentominoes.substr(begin, end - begin);
  return text + "end2d\n";
}

// The calling thread alone, as where no thread can be started: the same search, and the time
// limit and the stop flag end it within a part as well.
TEST(ParallelSolve, ALoneThreadStopsWithinAPart) {
  SolvedPuzzle lone = Solved(PuzzleOf(Pentominoes), 0, 100);
  EXPECT_EQ(lone.result.solutions, 2339);
  EXPECT_EQ(lone.kept, Solved(PuzzleOf(Pentominoes), 1, 100).kept);

  const PuzzleInput fiveSets = PuzzleOf(FiveSets());
  ASSERT_EQ(fiveSets.puzzle.pieceCount, 60);
  SolveSettings limited;
  limited.timeLimit = 0.2;
  auto begin = std::chrono::steady_clock::now();
  SolvedPuzzle timed = Solved(fiveSets, 0, 0, nullptr, limited);
  EXPECT_EQ(timed.result.end, SolveEnd::TimeLimit);
  EXPECT_EQ(timed.result.partsDone, 0);

  std::atomic<bool> stop{false};
  std::thread signal([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop.store(true);
  });
  SolvedPuzzle stopped = Solved(fiveSets, 0, 0, &stop);
  signal.join();
  EXPECT_EQ(stopped.result.end, SolveEnd::Interrupted);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));
}

// Lone solves on several threads of one process at once, as polychallenge counts its
// choices: each one's time limit ends it alone, whichever ends first, and none is disturbed
// by the watch of another starting or ending.
TEST(ParallelSolve, LoneSolvesOnSeveralThreadsEachWatchTheirOwn) {
  const PuzzleInput pentominoes = PuzzleOf(Pentominoes);
  const PuzzleInput fiveSets = PuzzleOf(FiveSets());
  SolveSettings limited;
  limited.timeLimit = 0.3;
  SolveSettings generous;
  generous.timeLimit = 600;
  std::vector<SolveResult> counted(4), timed(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < counted.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 2; ++round) {
        if ((t + round) % 2 == 0) {
          counted[t] = Solved(pentominoes, 0, 0, nullptr, generous).result;
        } else {
          timed[t] = Solved(fiveSets, 0, 0, nullptr, limited).result;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < counted.size(); ++t) {
    EXPECT_EQ(counted[t].end, SolveEnd::Finished) << t;
    EXPECT_EQ(counted[t].solutions, 2339) << t;
    EXPECT_EQ(timed[t].end, SolveEnd::TimeLimit) << t;
    EXPECT_EQ(timed[t].partsDone, 0) << t;
  }
}

}  // namespace

}  // namespace polysolve
