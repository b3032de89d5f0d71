#include "polychallenge/challenges.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "polychallenge/challenge_text.h"
#include "polysolve/puzzle_input.h"
#include "testsupport/brute_tilings.h"

namespace polychallenge {
namespace {

using Cell = pieces::DrawingCell;
using Cells = std::vector<Cell>;
using testsupport::BruteCounter;

struct Board {
  const char* name;
  const char* file;
  const char* region;  // null: the file's own cells
  bool oneSided;
  int32_t count;
};

std::string Input(const char* name) { return std::string(POLYSOLVE_INPUTS) + "/" + name; }

// The placed pieces of a challenge: each piece's cells, by piece.
using Placement = std::map<int32_t, Cells>;

Placement CellsOf(const polysolve::SolutionGrid& grid) {
  Placement cells;
  for (int32_t r = 0; r < grid.height; ++r) {
    for (int32_t c = 0; c < grid.width; ++c) {
      int32_t piece = grid.pieces[static_cast<size_t>(r) * grid.width + c];
      if (piece >= 0) cells[piece].push_back({r, c});
    }
  }
  return cells;
}

// The test's own symmetries of the board: the turns (and, with pieces that may be turned
// over, mirrors) that map its cells onto themselves, as maps of cells.
std::vector<std::map<Cell, Cell>> BoardSymmetries(const std::set<Cell>& board, bool oneSided) {
  Cells cells(board.begin(), board.end());
  int32_t boardTop = INT32_MAX, boardLeft = INT32_MAX;
  for (Cell cell : cells) boardTop = std::min(boardTop, cell.row);
  for (Cell cell : cells) boardLeft = std::min(boardLeft, cell.column);
  std::vector<std::map<Cell, Cell>> symmetries;
  for (int t = 0; t < (oneSided ? 4 : 8); ++t) {
    Cells moved;
    int32_t top = INT32_MAX, left = INT32_MAX;
    for (Cell cell : cells) {
      int32_t r = cell.row, c = t >= 4 ? -cell.column : cell.column;
      for (int q = 0; q < t % 4; ++q) std::tie(r, c) = std::make_pair(c, -r);
      moved.push_back({r, c});
      top = std::min(top, r);
      left = std::min(left, c);
    }
    std::map<Cell, Cell> image;
    bool onto = true;
    for (size_t i = 0; i < cells.size(); ++i) {
      Cell to = {moved[i].row - top + boardTop, moved[i].column - left + boardLeft};
      image[cells[i]] = to;
      onto = onto && board.count(to) > 0;
    }
    if (onto) symmetries.push_back(image);
  }
  return symmetries;
}

class ChallengesOnBoards : public ::testing::TestWithParam<Board> {};

// Every challenge made is checked by the brute counter: exactly one way to place the rest,
// and that is its solution; more than one with any one placed piece left out; and no two
// challenges are the same up to a symmetry of the board. Levels go with the difficulty, and
// the same seed gives the same challenges on one thread and on four.
TEST_P(ChallengesOnBoards, AreUniqueMinimalAndDistinct) {
  const Board& board = GetParam();
  std::string file = Input(board.file), region = board.region ? Input(board.region) : "";
  polysolve::PuzzleInput input = polysolve::ReadPuzzleInput(
      "polychallenge", file.c_str(), board.region ? region.c_str() : nullptr, board.oneSided);
  Completions completions(input.puzzle);
  ChallengeSettings settings;
  settings.count = board.count;
  settings.levels = std::min(3, board.count);
  settings.seed = 7;
  settings.threads = 4;
  ChallengeResult result = MakeChallenges(completions, settings);
  ASSERT_EQ(result.end, ChallengeEnd::Finished);
  ASSERT_EQ(static_cast<int32_t>(result.challenges.size()), board.count);

  std::vector<std::set<std::pair<int32_t, Cells>>> seen;
  std::vector<std::map<Cell, Cell>> symmetries;
  int32_t lastLevel = 0, lastToPlace = 0;
  for (const Challenge& challenge : result.challenges) {
    ChallengePieces pieces = PiecesOf(completions, challenge);
    Placement solution = CellsOf(pieces.solution), placed = CellsOf(pieces.start);
    std::set<Cell> boardCells, empty;
    for (const auto& [piece, cells] : solution) boardCells.insert(cells.begin(), cells.end());
    empty = boardCells;
    for (const auto& [piece, cells] : placed) {
      for (Cell cell : cells) empty.erase(cell);
    }
    std::vector<Cells> rest;
    for (int32_t piece : pieces.toPlace) rest.push_back(input.pieces[piece]);
    std::vector<Cells> found;
    EXPECT_EQ(BruteCounter(empty, rest, board.oneSided).Count(1000, &found), 1);
    for (size_t i = 0; i < found.size(); ++i) {
      std::sort(found[i].begin(), found[i].end());
      EXPECT_EQ(found[i], solution[pieces.toPlace[i]]) << "piece " << pieces.toPlace[i];
    }
    for (const auto& [piece, cells] : placed) {
      std::set<Cell> more = empty;
      more.insert(cells.begin(), cells.end());
      std::vector<Cells> withIt = rest;
      withIt.push_back(input.pieces[piece]);
      EXPECT_EQ(BruteCounter(more, withIt, board.oneSided).Count(2), 2) << "piece " << piece;
    }
    EXPECT_EQ(challenge.toPlace, static_cast<int32_t>(rest.size()));
    // In level order, and a higher level never leaves fewer pieces to place.
    EXPECT_GE(challenge.level, lastLevel);
    EXPECT_GE(challenge.toPlace, lastToPlace);
    lastLevel = challenge.level;
    lastToPlace = challenge.toPlace;

    if (symmetries.empty()) symmetries = BoardSymmetries(boardCells, board.oneSided);
    for (const std::map<Cell, Cell>& symmetry : symmetries) {
      std::set<std::pair<int32_t, Cells>> image;
      for (const auto& [piece, cells] : placed) {
        Cells moved;
        for (Cell cell : cells) moved.push_back(symmetry.at(cell));
        std::sort(moved.begin(), moved.end());
        image.insert({piece, moved});
      }
      EXPECT_EQ(std::count(seen.begin(), seen.end(), image), 0);
    }
    std::set<std::pair<int32_t, Cells>> own;
    for (const auto& [piece, cells] : placed) own.insert({piece, cells});
    seen.push_back(own);
  }
  EXPECT_EQ(lastLevel, settings.levels);
  settings.threads = 1;
  ChallengeResult again = MakeChallenges(completions, settings);
  ASSERT_EQ(again.challenges.size(), result.challenges.size());
  for (size_t k = 0; k < again.challenges.size(); ++k) {
    EXPECT_EQ(again.challenges[k].placed, result.challenges[k].placed) << "challenge " << k + 1;
    EXPECT_EQ(again.challenges[k].solution, result.challenges[k].solution);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ChallengesOnBoards,
    ::testing::Values(
        Board{"Pentominoes6x10", "pentominoes.txt", nullptr, false, 6},
        Board{"Pentominoes5x12", "pentominoes.txt", "rect_5x12.txt", false, 6},
        Board{"OneSidedTetrominoes", "five_tetrominoes_one_sided.txt", "rect_4x5.txt", true, 2},
        Board{"PentominoesAroundAHole", "pentominoes.txt", "square_8x8_hole.txt", false, 6}),
    [](const auto& test) { return std::string(test.param.name); });

// A board with one tiling has one minimal challenge, nothing placed; asked for more, the
// maker says it found fewer.
TEST(Challenges, OneTilingGivesOneChallengeWithNothingPlaced) {
  std::string file = Input("tetrominoes.txt");
  polysolve::PuzzleInput input =
      polysolve::ReadPuzzleInput("polychallenge", file.c_str(), nullptr, false);
  Completions completions(input.puzzle);
  ChallengeSettings settings;
  settings.count = 5;
  settings.threads = 2;
  ChallengeResult result = MakeChallenges(completions, settings);
  EXPECT_EQ(result.end, ChallengeEnd::Exhausted);
  ASSERT_EQ(result.challenges.size(), 1u);
  EXPECT_TRUE(result.challenges[0].placed.empty());
  EXPECT_EQ(result.challenges[0].toPlace, 5);
  std::set<Cell> board;
  for (const Cells& piece : input.pieces) board.insert(piece.begin(), piece.end());
  EXPECT_EQ(BruteCounter(board, input.pieces, false).Count(1000), 1);
}

// Tries made by other instances, in batches of any size and handed over as words, gathered
// in number order give what MakeChallenges gives on its threads.
TEST(Challenges, TriesMadeElsewhereGiveTheSameChallenges) {
  std::string file = Input("pentominoes.txt");
  polysolve::PuzzleInput input =
      polysolve::ReadPuzzleInput("polychallenge", file.c_str(), nullptr, false);
  Completions here(input.puzzle), elsewhere(input.puzzle);
  ChallengeSettings settings;
  settings.count = 6;
  settings.levels = 3;
  settings.seed = 11;
  settings.threads = 3;
  const ChallengeResult made = MakeChallenges(here, settings);
  for (int32_t batch : {1, 5}) {
    ChallengeGathering gathering(here, settings);
    std::atomic<bool> stop{false}, cancelled{false};
    for (int64_t first = 0; !gathering.Done(); first += batch) {
      std::vector<ChallengeTry> tries;
      for (int64_t n = first; n < first + batch; ++n) {
        tries.push_back(MakeTry(elsewhere, settings.seed, n, stop, cancelled));
      }
      auto decoded = DecodeTries(EncodeTries(tries), here.Matrix().Rows());
      ASSERT_TRUE(decoded.has_value());
      for (ChallengeTry& t : *decoded) gathering.Take(std::move(t));
    }
    const ChallengeResult gathered = gathering.Finish();
    EXPECT_EQ(gathered.end, made.end);
    EXPECT_EQ(gathered.distinct, made.distinct);
    ASSERT_EQ(gathered.challenges.size(), made.challenges.size());
    for (size_t k = 0; k < made.challenges.size(); ++k) {
      EXPECT_EQ(gathered.challenges[k].placed, made.challenges[k].placed) << batch;
      EXPECT_EQ(gathered.challenges[k].solution, made.challenges[k].solution) << batch;
      EXPECT_EQ(gathered.challenges[k].level, made.challenges[k].level) << batch;
    }
  }
}

// Words that are not tries of the board are refused, not read past their end.
TEST(Challenges, WordsThatAreNotTriesAreRefused) {
  ChallengeTry found;
  found.found = true;
  found.challenge = {{0, 4}, {4}, 1, 7, 3, 0};
  const std::vector<int64_t> good = EncodeTries({found, ChallengeTry{}});
  ASSERT_TRUE(DecodeTries(good, 5).has_value());
  EXPECT_EQ(DecodeTries(good, 5)->at(0).challenge.solution, (std::vector<int32_t>{0, 4}));
  std::vector<int64_t> cut(good.begin(), good.end() - 1), longer = good, badRow = good,
                                                          badCount = good;
  longer.push_back(0);
  badRow[7] = 5;  // the solution's second row, past the board's 5 placements
  badCount[0] = 3;
  for (const auto& words : {cut, longer, badRow, badCount, std::vector<int64_t>{}}) {
    EXPECT_FALSE(DecodeTries(words, 5).has_value());
  }
}

}  // namespace
}  // namespace polychallenge
