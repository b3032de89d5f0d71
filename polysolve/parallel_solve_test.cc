#include "polysolve/parallel_solve.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// More shares than the search's first cut has parts: the cut is refined, and the shares still
// add up to the whole, their solutions one after the other the whole list. Counted alone, the
// shares of six dominoes (which the whole search counts by Burnside's lemma) count their
// tilings one by one, and the puzzle has far fewer parts than shares, most of them empty.
TEST(ParallelSolve, ManySharesAddUpToTheWhole) {
  const struct {
    const char* what;
    PuzzleInput input;
    int32_t shares;
    bool enoughParts;  // the search has at least as many parts as there are shares
  } cases[] = {
      {"pentominoes 3x20", PuzzleOf(Pentominoes, RectangleText(3, 20)), 1600, true},
      {"six dominoes 3x4",
       PuzzleOf(DrawingText({"a.b.c.d.e.f", "a.b.c.d.e.f"}), RectangleText(3, 4)), 200, false},
  };
  for (const auto& c : cases) {
    const SolvedPuzzle whole = Solved(c.input, 1, 1 << 20);
    const SolveResult counted = Solved(c.input, 1).result;
    ASSERT_EQ(counted.solutions, whole.result.solutions) << c.what;
    int64_t solutions = 0, tilings = 0, countedSolutions = 0, countedTilings = 0;
    int32_t allParts = 0;
    std::vector<std::vector<int32_t>> kept;
    for (int32_t part = 1; part <= c.shares; ++part) {
      SolveSettings settings;
      settings.part = part;
      settings.partCount = c.shares;
      const SolvedPuzzle share = Solved(c.input, 0, 1 << 20, nullptr, settings);
      ASSERT_EQ(share.result.end, SolveEnd::Finished) << c.what << " " << part;
      solutions += share.result.solutions;
      tilings += share.result.tilings;
      allParts = share.result.allParts;
      kept.insert(kept.end(), share.kept.begin(), share.kept.end());
      const SolveResult alone = Solved(c.input, 0, 0, nullptr, settings).result;
      countedSolutions += alone.solutions;
      countedTilings += alone.tilings;
    }
    EXPECT_EQ(solutions, whole.result.solutions) << c.what;
    EXPECT_EQ(tilings, whole.result.tilings) << c.what;
    EXPECT_EQ(kept, whole.kept) << c.what;
    EXPECT_EQ(countedSolutions, whole.result.solutions) << c.what << ", counted only";
    EXPECT_EQ(countedTilings, whole.result.tilings) << c.what << ", counted only";
    EXPECT_EQ(allParts >= c.shares, c.enoughParts) << c.what << ": " << allParts << " parts";
  }
}

// A search cut short (Ctrl-C, the time limit) while solutions of later parts are held for
// printing hands on what it holds: every solution it counted is printed when --print asks for
// more, each part's in its own order and the parts in theirs, also those of threads that were
// waiting for the parts before theirs. The stop comes from the first progress report, at some
// point of the search; whatever point that is, this must hold.
TEST(ParallelSolve, ACutShortSearchHandsOnWhatItHolds) {
  const PuzzleInput ls =
      PuzzleOf(InputFile("sixteen_l_tetrominoes.txt"), InputFile("square_8x8.txt"));
  const SolvedPuzzle whole = Solved(ls, 1, 1 << 20);
  ASSERT_EQ(whole.result.keptParts.size(), whole.kept.size());
  for (const int32_t threads : {2, 4}) {
    std::atomic<bool> stop{false};
    SolveSettings settings;
    settings.progressSeconds = 0;
    settings.progress = [&](const SolveProgress&) { stop.store(true); };
    settings.held = 64;  // few, so that threads wait for the parts before theirs
    const SolvedPuzzle cut = Solved(ls, threads, 1 << 20, &stop, settings);
    EXPECT_EQ(static_cast<int64_t>(cut.kept.size()), cut.result.solutions) << threads;
    ASSERT_EQ(cut.result.keptParts.size(), cut.kept.size()) << threads;
    EXPECT_TRUE(std::is_sorted(cut.result.keptParts.begin(), cut.result.keptParts.end()));
    // Solution i of part p, handed on, is solution i of part p in the whole search.
    std::vector<size_t> nextOfPart(static_cast<size_t>(cut.result.parts), 0);
    std::vector<size_t> firstOfPart(static_cast<size_t>(cut.result.parts), whole.kept.size());
    for (size_t i = whole.kept.size(); i-- > 0;) firstOfPart[whole.result.keptParts[i]] = i;
    for (size_t i = 0; i < cut.kept.size(); ++i) {
      const auto part = static_cast<size_t>(cut.result.keptParts[i]);
      const size_t at = firstOfPart[part] + nextOfPart[part]++;
      ASSERT_LT(at, whole.kept.size()) << threads;
      EXPECT_EQ(whole.result.keptParts[at], static_cast<int32_t>(part)) << threads;
      EXPECT_EQ(cut.kept[i], whole.kept[at]) << threads << ": solution " << i;
    }
  }
}

// A count cut short is the least number of classes that the tilings found so far can make: by
// Burnside's count (sixteen L tetrominoes, no piece of a shape of its own), the tilings over the
// square's eight symmetries rounded up. A lone search reports progress after each part, and the
// report sets the stop flag, so the search stops at chosen places.
TEST(ParallelSolve, ACountCutShortRoundsItsClassesUp) {
  const PuzzleInput ls =
      PuzzleOf(InputFile("sixteen_l_tetrominoes.txt"), InputFile("square_8x8.txt"));
  constexpr int64_t Group = 8;
  bool sawARemainder = false;
  for (int reports : {1, 2, 3, 5, 8, 13, 21}) {
    std::atomic<bool> stop{false};
    SolveSettings settings;
    settings.progressSeconds = 0;
    int seen = 0;
    settings.progress = [&](const SolveProgress&) {
      if (++seen == reports) stop.store(true);
    };
    const SolveResult cut = Solved(ls, 0, 0, &stop, settings).result;
    ASSERT_EQ(cut.end, SolveEnd::Interrupted) << reports;
    ASSERT_GT(cut.tilings, 0) << reports;
    EXPECT_GE(cut.solutions * Group, cut.tilings) << reports;
    EXPECT_LT((cut.solutions - 1) * Group, cut.tilings) << reports;
    sawARemainder = sawARemainder || cut.tilings % Group != 0;
  }
  EXPECT_TRUE(sawARemainder) << "no stop fell where the tilings are no multiple of the group";
}

// Progress reports come about every progressSeconds by the clock, never in a burst: not after a
// part that took long (here the clock jumps ten seconds), nor at every look once the first is
// due. A lone search looks after each part; the test's clock moves 0.1 s at each reading.
TEST(ParallelSolve, ProgressReportsAreSpacedByTheirInterval) {
  using std::chrono::milliseconds;
  const auto origin = std::chrono::steady_clock::time_point{};
  milliseconds now{0};
  int readings = 0;
  SolveSettings settings;
  settings.progressSeconds = 1;
  settings.progressClock = [&] {
    now += milliseconds(++readings == 40 ? 10000 : 100);
    return origin + now;
  };
  std::vector<milliseconds> reported;
  settings.progress = [&](const SolveProgress&) { reported.push_back(now); };
  const SolveResult result = Solved(PuzzleOf(Pentominoes), 0, 0, nullptr, settings).result;
  ASSERT_EQ(result.solutions, 2339);
  ASSERT_GE(reported.size(), 20u);
  EXPECT_GE(reported.front(), milliseconds(1000));
  EXPECT_LE(reported.front(), milliseconds(1200));
  for (size_t i = 1; i < reported.size(); ++i) {
    const milliseconds gap = reported[i] - reported[i - 1];
    EXPECT_GE(gap, milliseconds(900)) << "report " << i << " at " << reported[i].count() << " ms";
    if (gap < milliseconds(10000)) {
      EXPECT_LE(gap, milliseconds(1100)) << "report " << i << " at " << reported[i].count();
    }
  }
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
