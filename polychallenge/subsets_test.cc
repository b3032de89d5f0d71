#include "polychallenge/subsets.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/test_puzzles.h"

namespace polychallenge {
namespace {

// What the list must hold, by brute force: every choice of pieces in order (by their number,
// then as words of indexes), each set of characters once, whose cells make a rectangle of the
// height, with the distinct tilings of that rectangle when there are any. Choices of more than
// maxArea cells are left out, and the program's list is cut to as many lines.
std::vector<std::string> BruteList(const polysolve::PuzzleInput& input, int32_t height,
                                   int32_t maxArea) {
  const int32_t n = static_cast<int32_t>(input.pieces.size());
  std::vector<std::string> lines;
  std::set<std::string> seen;
  for (int32_t k = 1; k <= n; ++k) {
    std::vector<int32_t> choice(k);
    for (int32_t i = 0; i < k; ++i) choice[i] = i;
    while (true) {
      std::string characters;
      std::vector<testsupport::brute::Cells> pieces;
      int32_t area = 0;
      for (int32_t piece : choice) {
        characters += ' ';
        characters += static_cast<char>(input.style.pieceCharacter[piece]);
        testsupport::brute::Cells cells;
        for (pieces::DrawingCell cell : input.pieces[piece])
          cells.push_back({cell.row, cell.column});
        pieces.push_back(cells);
        area += static_cast<int32_t>(cells.size());
      }
      if (area % height == 0 && area <= maxArea && seen.insert(characters).second) {
        testsupport::brute::Cells rectangle;
        for (int32_t r = 0; r < height; ++r) {
          for (int32_t c = 0; c < area / height; ++c) rectangle.push_back({r, c});
        }
        int64_t distinct = testsupport::BruteForce(pieces, rectangle, false).distinct;
        if (distinct > 0) {
          lines.push_back(std::to_string(height) + " by " + std::to_string(area / height) + ":" +
                          characters + ": " + std::to_string(distinct) +
                          (distinct == 1 ? " solution" : " solutions"));
        }
      }
      int32_t i = k - 1;
      while (i >= 0 && choice[i] == n - k + i) --i;
      if (i < 0) break;
      ++choice[i];
      for (int32_t j = i + 1; j < k; ++j) choice[j] = choice[j - 1] + 1;
    }
  }
  return lines;
}

std::vector<std::string> ProgramList(const polysolve::PuzzleInput& input,
                                     const SubsetSettings& settings) {
  std::string text = SubsetText(input, ListSubsets(input, settings), settings.height);
  std::vector<std::string> lines;
  for (size_t at = text.find('\n') + 1; at < text.size();) {
    size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

struct Case {
  const char* name;
  std::string pieces;
  int32_t height, maxArea;
};

class SubsetsAgainstBruteForce : public ::testing::TestWithParam<Case> {};

TEST_P(SubsetsAgainstBruteForce, ListTheSameChoicesAndCounts) {
  const Case& c = GetParam();
  polysolve::PuzzleInput input = testsupport::PuzzleOf(c.pieces);
  std::vector<std::string> expected = BruteList(input, c.height, c.maxArea);
  ASSERT_FALSE(expected.empty());
  SubsetSettings settings;
  settings.height = c.height;
  settings.threads = 3;
  // The choices of more cells come after all of these.
  settings.cap = static_cast<int64_t>(expected.size());
  EXPECT_EQ(ProgramList(input, settings), expected);
}

const std::string TwoIdenticalLs =
    "start2d I=1 L=2 J=3 .=0\n"
    "III.L..L..JJ\n"
    "....LL.LL..J\n"
    "...........J\n"
    "end2d\n";

INSTANTIATE_TEST_SUITE_P(
    Sets, SubsetsAgainstBruteForce,
    ::testing::Values(Case{"PentominoesThreeHigh", testsupport::InputFile("pentominoes.txt"), 3,
                           30},
                      Case{"PentominoesFourHigh", testsupport::InputFile("pentominoes.txt"), 4, 20},
                      Case{"PentominoesFiveHigh", testsupport::InputFile("pentominoes.txt"), 5, 25},
                      Case{"SixIdenticalLs", testsupport::InputFile("identical_pieces.txt"), 3, 18},
                      Case{"TwoIdenticalLsOfOneCharacter", TwoIdenticalLs, 3, 21}),
    [](const auto& test) { return std::string(test.param.name); });

// --first stops each count at its first solution, and --count caps the lines.
TEST(Subsets, FirstAndCap) {
  polysolve::PuzzleInput input = testsupport::PuzzleOf(testsupport::InputFile("pentominoes.txt"));
  SubsetSettings settings;
  settings.height = 5;
  settings.cap = 40;
  settings.threads = 2;
  SubsetResult all = ListSubsets(input, settings);
  settings.first = true;
  SubsetResult first = ListSubsets(input, settings);
  ASSERT_EQ(all.lines.size(), 40u);
  ASSERT_EQ(first.lines.size(), 40u);
  bool several = false;
  for (size_t i = 0; i < all.lines.size(); ++i) {
    EXPECT_EQ(first.lines[i].pieces, all.lines[i].pieces);
    EXPECT_EQ(first.lines[i].solutions, 1);
    several = several || all.lines[i].solutions > 1;
  }
  EXPECT_TRUE(several);
}

}  // namespace
}  // namespace polychallenge
