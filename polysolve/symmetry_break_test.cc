#include "polysolve/symmetry_break.h"

#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "testsupport/test_puzzles.h"

namespace polysolve {

using pieces::DrawingCell;

using testsupport::DrawingText;
using testsupport::InputFile;
using testsupport::PuzzleOf;
using testsupport::RectangleText;
using testsupport::Solved;
using testsupport::SolvedPuzzle;

namespace {

const std::string Pentominoes = InputFile("pentominoes.txt");

// The symmetric cases take the paths they are meant for.
TEST(SymmetryBreak, PathsOfTheCases) {
  SolvedPuzzle dominoes =
      Solved(PuzzleOf(DrawingText({"a.b.c.d.e.f", "a.b.c.d.e.f"}), RectangleText(3, 4)));
  EXPECT_EQ(dominoes.symmetry.firstType, -1);
  EXPECT_TRUE(dominoes.symmetry.checkWholeGroup);
  SolvedPuzzle square =
      Solved(PuzzleOf(DrawingText({"aa.b.c.d.e.f.g", "aa.b.c.d.e.f.g"}), RectangleText(4, 4)));
  EXPECT_EQ(square.symmetry.group.size(), 8u);
  ASSERT_EQ(square.symmetry.firstType, 0);
  // The square's nine places fall into three orbits: corner, edge, middle (all eight fix it).
  ASSERT_EQ(square.symmetry.firstRows.size(), 3u);
  size_t largest = 0;
  for (const auto& stabilizer : square.symmetry.stabilizers) {
    largest = std::max(largest, stabilizer.size());
  }
  EXPECT_EQ(largest, 7u);
  SolvedPuzzle rectangle = Solved(PuzzleOf(Pentominoes));
  // The X, with 8 of its 32 places and none of them fixed by a symmetry of 6x10.
  EXPECT_EQ(rectangle.symmetry.firstRows.size(), 8u);
  for (const auto& stabilizer : rectangle.symmetry.stabilizers) EXPECT_TRUE(stabilizer.empty());
  // One-sided L, J, S, Z and two T: no single piece that the mirrors keep, so the S goes first
  // with its partner, on one place of every orbit under the half turn, the turn that keeps it
  // (19 places: 9 pairs and one that the half turn maps onto itself).
  SolvedPuzzle partners =
      Solved(PuzzleOf(DrawingText({"aaa.bbb.cc...dd.eee..fff", "a.....b..cc.dd...e....f."}),
                      RectangleText(3, 8), true));
  ASSERT_GE(partners.symmetry.firstPartner, 0);
  EXPECT_EQ(partners.symmetry.group.size(), 4u);
  size_t places = 0;
  for (int32_t type : partners.matrix.type) places += type == partners.symmetry.firstType;
  size_t inOrbits = 0;
  for (const auto& stabilizer : partners.symmetry.stabilizers) {
    inOrbits += 2 / (1 + stabilizer.size());
  }
  EXPECT_EQ(inOrbits, places);
  EXPECT_EQ(places, 19u);
  EXPECT_EQ(partners.result.solutions, [&] {
    PuzzleInput input = partners.input;
    return testsupport::BruteForce(input).distinct;
  }());
}

// The first piece is the one that leaves the fewest tilings to find at the root, fixed places
// counted as often as they are fixed: on 5x12 the X, half of whose places (on the middle row)
// are fixed by a mirror, rather than a piece of 30 places none of which is.
TEST(SymmetryBreak, FixedPlacesWeighedByTheirStabilizers) {
  SolvedPuzzle rectangle = Solved(PuzzleOf(Pentominoes, RectangleText(5, 12)));
  ASSERT_EQ(rectangle.symmetry.firstRows.size(), 10u);
  int32_t fixed = 0;
  for (const auto& stabilizer : rectangle.symmetry.stabilizers) {
    EXPECT_LE(stabilizer.size(), 1u);
    fixed += stabilizer.empty() ? 0 : 1;
  }
  EXPECT_EQ(fixed, 5);
  EXPECT_EQ(rectangle.result.solutions, 1010);
}

// The group of a region: its size with and without mirrors, and every element a permutation
// of the cells that keeps neighbours neighbours. One-sided pieces keep the mirrors when the set
// is its own mirror image (an L with a J), and lose them otherwise (an L alone).
TEST(SymmetryBreak, RegionSymmetries) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    size_t twoSided, oneSided, lAndJ;
  } cases[] = {
      {"rectangle", {"######", "######", "######"}, 4, 2, 4},
      {"square", {"###", "###", "###"}, 8, 4, 8},
      {"square less its middle", {"###", "#.#", "###"}, 8, 4, 8},
      {"half turn only", {"###...", "######", "######", "...###"}, 2, 2, 2},
      {"a mirror only", {"#..", "##.", "###"}, 2, 1, 2},
      {"a quarter-turn pinwheel", {"##.#", "...#", "#...", "#.##"}, 4, 4, 4},
      {"none", {"####", "###.", "#..."}, 1, 1, 1},
      // The mirror along it moves no cell: with pieces turned over it is the identity, while
      // with one-sided ones it also exchanges the L and the J.
      {"one cell wide", {"#####"}, 2, 2, 4},
  };
  const std::string lAlone = DrawingText({"a", "a", "aa"});
  const std::string lAndJ = DrawingText({"a...b", "a...b", "aa.bb"});
  for (const Case& c : cases) {
    for (int variant = 0; variant < 3; ++variant) {
      bool oneSided = variant > 0;
      Puzzle puzzle = PuzzleOf(variant == 1 ? lAlone : lAndJ, DrawingText(c.rows), oneSided).puzzle;
      auto group = RegionSymmetries(puzzle);
      EXPECT_EQ(group.size(), variant == 0   ? c.twoSided
                              : variant == 1 ? c.oneSided
                                             : c.lAndJ)
          << c.what << " " << variant;
      size_t cells = puzzle.region.size();
      for (const auto& g : group) {
        std::vector<int32_t> sorted = g;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < cells; ++i) EXPECT_EQ(sorted[i], static_cast<int32_t>(i)) << c.what;
        for (size_t a = 0; a < cells; ++a) {
          for (size_t b = 0; b < cells; ++b) {
            auto apart = [](DrawingCell p, DrawingCell q) {
              return std::abs(p.row - q.row) + std::abs(p.column - q.column);
            };
            EXPECT_EQ(apart(puzzle.region[a], puzzle.region[b]),
                      apart(puzzle.region[g[a]], puzzle.region[g[b]]))
                << c.what;
          }
        }
      }
      EXPECT_EQ(group[0], [&] {
        std::vector<int32_t> identity(cells);
        for (size_t i = 0; i < cells; ++i) identity[i] = static_cast<int32_t>(i);
        return identity;
      }()) << c.what;
    }
  }
}

// The representatives: one placement of every orbit, and every placement in one of their
// orbits.
TEST(SymmetryBreak, RepresentativesCoverEveryPlacementOnce) {
  for (const std::string& region : {RectangleText(6, 10), InputFile("square_8x8_hole.txt")}) {
    PuzzleInput input = PuzzleOf(Pentominoes, region);
    CoverMatrix matrix = BuildCoverMatrix(input.puzzle);
    SymmetryBreak symmetry = BreakSymmetry(input.puzzle, matrix);
    ASSERT_GE(symmetry.firstType, 0);
    std::set<std::vector<int32_t>> orbitsSeen;
    size_t placements = 0;
    for (int32_t row = 0; row < matrix.Rows(); ++row) {
      if (matrix.type[row] == symmetry.firstType) ++placements;
    }
    size_t covered = 0;
    for (int32_t row : symmetry.firstRows) {
      std::set<std::vector<int32_t>> orbit;
      for (const auto& g : symmetry.group) {
        std::vector<int32_t> cells;
        for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k)
          cells.push_back(g[matrix.cells[k]]);
        std::sort(cells.begin(), cells.end());
        orbit.insert(cells);
      }
      covered += orbit.size();
      for (const auto& cells : orbit) EXPECT_TRUE(orbitsSeen.insert(cells).second);
    }
    EXPECT_EQ(covered, placements);
  }
}
}  // namespace

}  // namespace polysolve
