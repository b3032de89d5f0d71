#include "polychallenge/challenges.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "polychallenge/challenge_text.h"
#include "polysolve/puzzle_input.h"

namespace polychallenge {
namespace {

using Cell = pieces::DrawingCell;
using Cells = std::vector<Cell>;

// The test's own count of every way the pieces fill the empty cells of a board: each step
// covers the first empty cell (in row order) with every orientation of every piece left, with
// no shortcut. The board is a grid of flags around the cells, with a margin.
class BruteCounter {
 public:
  BruteCounter(const std::set<Cell>& empty, const std::vector<Cells>& pieces, bool oneSided) {
    int32_t top = INT32_MAX, left = INT32_MAX, bottom = INT32_MIN, right = INT32_MIN;
    for (Cell cell : empty) {
      top = std::min(top, cell.row), left = std::min(left, cell.column);
      bottom = std::max(bottom, cell.row), right = std::max(right, cell.column);
    }
    const int32_t margin = 5;
    top_ = top - margin, left_ = left - margin;
    width_ = right - left + 1 + 2 * margin;
    open_.assign(static_cast<size_t>(width_) * (bottom - top + 1 + 2 * margin), false);
    for (Cell cell : empty) open_[Index(cell)] = true;
    left_count_ = static_cast<int32_t>(empty.size());
    for (const Cells& piece : pieces) {
      std::vector<std::vector<int32_t>> offsets;
      for (const Cells& shape : Orientations(piece, oneSided)) {
        std::vector<int32_t> offset;
        for (Cell cell : shape) {
          offset.push_back((cell.row - shape[0].row) * width_ + cell.column - shape[0].column);
        }
        offsets.push_back(offset);
      }
      offsets_.push_back(offsets);
    }
    used_.assign(pieces.size(), false);
    placedCells_.resize(pieces.size());
  }

  // Completions up to limit; the cells of each piece in the first one go into first.
  int64_t Count(int64_t limit, std::vector<Cells>* first = nullptr) {
    limit_ = limit;
    first_ = first;
    count_ = 0;
    Walk(0);
    return count_;
  }

  // Every distinct orientation, normalized, each with its cells sorted.
  static std::vector<Cells> Orientations(const Cells& piece, bool oneSided) {
    std::set<Cells> seen;
    for (int t = 0; t < (oneSided ? 4 : 8); ++t) {
      Cells turned;
      for (Cell cell : piece) {
        int32_t r = cell.row, c = t >= 4 ? -cell.column : cell.column;
        for (int q = 0; q < t % 4; ++q) std::tie(r, c) = std::make_pair(c, -r);
        turned.push_back({r, c});
      }
      seen.insert(Normalized(turned));
    }
    return {seen.begin(), seen.end()};
  }

  static Cells Normalized(Cells cells) {
    int32_t top = INT32_MAX, left = INT32_MAX;
    for (Cell cell : cells) top = std::min(top, cell.row), left = std::min(left, cell.column);
    for (Cell& cell : cells) cell = {cell.row - top, cell.column - left};
    std::sort(cells.begin(), cells.end());
    return cells;
  }

 private:
  size_t Index(Cell cell) const {
    return static_cast<size_t>(cell.row - top_) * width_ + cell.column - left_;
  }

  void Walk(size_t from) {
    if (count_ >= limit_) return;
    if (left_count_ == 0) {
      if (++count_ == 1 && first_) *first_ = placedCells_;
      return;
    }
    size_t target = from;
    while (!open_[target]) ++target;
    for (size_t p = 0; p < offsets_.size(); ++p) {
      if (used_[p]) continue;
      for (const std::vector<int32_t>& offset : offsets_[p]) {
        if (!std::all_of(offset.begin(), offset.end(), [&](int32_t d) {
              return open_[static_cast<size_t>(static_cast<int64_t>(target) + d)];
            })) {
          continue;
        }
        Cells cells;
        for (int32_t d : offset) {
          size_t at = static_cast<size_t>(static_cast<int64_t>(target) + d);
          open_[at] = false;
          cells.push_back({static_cast<int32_t>(at) / width_ + top_,
                           static_cast<int32_t>(at) % width_ + left_});
        }
        used_[p] = true;
        placedCells_[p] = cells;
        left_count_ -= static_cast<int32_t>(offset.size());
        Walk(target);
        left_count_ += static_cast<int32_t>(offset.size());
        used_[p] = false;
        for (int32_t d : offset)
          open_[static_cast<size_t>(static_cast<int64_t>(target) + d)] = true;
      }
    }
  }

  int32_t top_ = 0, left_ = 0, width_ = 0, left_count_ = 0;
  std::vector<bool> open_;
  std::vector<std::vector<std::vector<int32_t>>> offsets_;
  std::vector<bool> used_;
  std::vector<Cells> placedCells_;
  int64_t limit_ = 0, count_ = 0;
  std::vector<Cells>* first_ = nullptr;
};

struct Board {
  const char* name;
  const char* file;
  const char* region;  // null: the file's own cells
  bool oneSided;
  int32_t count;
};

std::string Input(const char* name) { return std::string(POLYCHALLENGE_INPUTS) + "/" + name; }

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
      file.c_str(), board.region ? region.c_str() : nullptr, board.oneSided);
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
    ::testing::Values(Board{"Pentominoes6x10", "polysolve/pentominoes.txt", nullptr, false, 6},
                      Board{"Pentominoes5x12", "polysolve/pentominoes.txt",
                            "polysolve/rect_5x12.txt", false, 6},
                      Board{"OneSidedTetrominoes", "polysolve/five_tetrominoes_one_sided.txt",
                            "polysolve/rect_4x5.txt", true, 2},
                      Board{"PentominoesAroundAHole", "polysolve/pentominoes.txt",
                            "polysolve/square_8x8_hole.txt", false, 6}),
    [](const auto& test) { return std::string(test.param.name); });

// A board with one tiling has one minimal challenge, nothing placed; asked for more, the
// maker says it found fewer.
TEST(Challenges, OneTilingGivesOneChallengeWithNothingPlaced) {
  std::string file = Input("polysolve/tetrominoes.txt");
  polysolve::PuzzleInput input = polysolve::ReadPuzzleInput(file.c_str(), nullptr, false);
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

}  // namespace
}  // namespace polychallenge
