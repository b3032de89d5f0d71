#include "polysolve/colourings.h"

#include <algorithm>
#include <random>
#include <set>

#include <gtest/gtest.h>

namespace polysolve {

namespace {

using Cells = std::vector<GridCell>;

Cells Normalized(Cells cells) {
  GridCell low = cells[0];
  for (const GridCell& cell : cells) {
    for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], cell[a]);
  }
  for (GridCell& cell : cells) {
    for (int a = 0; a < 3; ++a) cell[a] -= low[a];
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

// The test's own turns: every permutation of the axes with signs, kept when it leaves the
// layer axis alone (flat pieces, turned over or not) or, for cubes, when it is a rotation.
enum class Turns { Flat, FlatOneSided, Solid };

std::vector<Cells> OrientationsOf(const Cells& shape, Turns turns) {
  std::set<Cells> found;
  int axes[3] = {0, 1, 2};
  do {
    for (int signs = 0; signs < 8; ++signs) {
      int inversions = (axes[0] > axes[1]) + (axes[0] > axes[2]) + (axes[1] > axes[2]);
      int negatives = __builtin_popcount(signs);
      bool rotation = (inversions + negatives) % 2 == 0;
      bool flat = axes[2] == 2 && (signs & 4) == 0;
      if (turns != Turns::Solid && !flat) continue;
      if (turns != Turns::Flat && !rotation) continue;
      Cells turned;
      for (const GridCell& cell : shape) {
        GridCell image;
        for (int a = 0; a < 3; ++a) image[a] = (signs >> a & 1 ? -1 : 1) * cell[axes[a]];
        turned.push_back(image);
      }
      found.insert(Normalized(turned));
    }
  } while (std::next_permutation(axes, axes + 3));
  return {found.begin(), found.end()};
}

// Whether the pieces tile the region: the first empty cell is covered by each orientation of
// each piece left, with the orientation's first cell on it.
bool Tiles(std::set<GridCell>& empty, std::vector<ColouringPiece>& pieces) {
  if (empty.empty()) return true;
  GridCell first = *empty.begin();
  for (ColouringPiece& piece : pieces) {
    if (piece.copies == 0) continue;
    for (const Cells& orientation : piece.orientations) {
      Cells cells;
      for (const GridCell& cell : orientation) {
        cells.push_back({cell[0] - orientation[0][0] + first[0],
                         cell[1] - orientation[0][1] + first[1],
                         cell[2] - orientation[0][2] + first[2]});
      }
      if (!std::all_of(cells.begin(), cells.end(),
                       [&](const GridCell& c) { return empty.count(c) > 0; })) {
        continue;
      }
      for (const GridCell& cell : cells) empty.erase(cell);
      --piece.copies;
      bool tiles = Tiles(empty, pieces);
      ++piece.copies;
      empty.insert(cells.begin(), cells.end());
      if (tiles) return true;
    }
  }
  return false;
}

// A random region of `area` cells, grown from one cell by face neighbours, in a box of
// size[0] by size[1] by size[2].
Cells RandomRegion(std::mt19937& random, int area, GridCell size) {
  std::set<GridCell> cells = {{0, 0, 0}};
  while (static_cast<int>(cells.size()) < area) {
    auto at = cells.begin();
    std::advance(at, random() % cells.size());
    GridCell next = *at;
    int axis = static_cast<int>(random() % 3);
    next[axis] += random() % 2 ? 1 : -1;
    if (next[axis] >= 0 && next[axis] < size[axis]) cells.insert(next);
  }
  return {cells.begin(), cells.end()};
}

// The region cut into random pieces of 1 to 4 cells, each grown from a cell left over.
std::vector<Cells> RandomCut(std::mt19937& random, const Cells& region) {
  std::set<GridCell> left(region.begin(), region.end());
  std::vector<Cells> pieces;
  while (!left.empty()) {
    Cells piece = {*left.begin()};
    left.erase(left.begin());
    size_t want = 1 + random() % 4;
    for (int tries = 0; tries < 20 && piece.size() < want; ++tries) {
      GridCell next = piece[random() % piece.size()];
      next[random() % 3] += random() % 2 ? 1 : -1;
      if (left.erase(next) > 0) piece.push_back(next);
    }
    pieces.push_back(piece);
  }
  return pieces;
}

std::vector<ColouringPiece> PiecesOf(const std::vector<Cells>& shapes, Turns turns) {
  std::vector<ColouringPiece> pieces;
  for (const Cells& shape : shapes) pieces.push_back({OrientationsOf(shape, turns), 1});
  return pieces;
}

std::string Reason(const Cells& region, const std::vector<ColouringPiece>& pieces) {
  std::string reason = ChessboardImpossibility(region, pieces);
  return reason.empty() ? StripeImpossibility(region, pieces) : reason;
}

Cells Box(int x, int y, int z) {
  Cells cells;
  for (int i = 0; i < x; ++i) {
    for (int j = 0; j < y; ++j) {
      for (int k = 0; k < z; ++k) cells.push_back({i, j, k});
    }
  }
  return cells;
}

const Cells kL = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}};

TEST(Colourings, RuleOutBoards) {
  const Cells kT = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}};
  const Cells kDomino = {{0, 0, 0}, {1, 0, 0}};
  struct Case {
    const char* what;
    Cells region;
    std::vector<ColouringPiece> pieces;
    std::string reason;
  } cases[] = {
      {"25 L tetrominoes in 10 by 10: each covers 1 or 3 cells of the even columns",
       Box(10, 10, 1),
       {{OrientationsOf(kL, Turns::Flat), 25}},
       "coloured by columns mod 2, the region has 50 cells in columns 0 mod 2 (its first "
       "column 0), which the pieces cannot match"},
      {"the same, one-sided",
       Box(10, 10, 1),
       {{OrientationsOf(kL, Turns::FlatOneSided), 25}},
       "coloured by columns mod 2, the region has 50 cells in columns 0 mod 2 (its first "
       "column 0), which the pieces cannot match"},
      {"16 L tetrominoes in 8 by 8 tile it",
       Box(8, 8, 1),
       {{OrientationsOf(kL, Turns::Flat), 16}},
       ""},
      {"36 in 12 by 12, sums past 64", Box(12, 12, 1), {{OrientationsOf(kL, Turns::Flat), 36}}, ""},
      {"a T and a domino in 2 by 3",
       Box(3, 2, 1),
       {{OrientationsOf(kT, Turns::Flat), 1}, {OrientationsOf(kDomino, Turns::Flat), 1}},
       "coloured as a chessboard, the region has 3 cells of one colour and 3 of the other, "
       "which the pieces cannot match"},
      {"L tetracubes on end in 10 by 10 layers of one column",
       Box(1, 10, 10),
       {{OrientationsOf(kL, Turns::Solid), 25}},
       "coloured by rows mod 2, the region has 50 cells in rows 0 mod 2 (its first row 0), "
       "which the pieces cannot match"},
      {"a T tetracube and a domino in a box of 3 layers",
       Box(1, 2, 3),
       {{OrientationsOf(kT, Turns::Solid), 1}, {OrientationsOf(kDomino, Turns::Solid), 1}},
       "coloured as a chessboard, the region has 3 cells of one colour and 3 of the other, "
       "which the pieces cannot match"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reason(c.region, c.pieces), c.reason) << c.what;
}

// Boards cut into pieces are solvable: no colouring may rule them out. Boards with pieces cut
// from another region of the same area may not be: those a colouring rules out must have no
// tiling. Both tests must be seen to rule boards out, flat and of cubes.
TEST(Colourings, RuleOutOnlyBoardsWithoutTiling) {
  std::mt19937 random(20270104);
  struct Kind {
    const char* what;
    GridCell box;
    Turns turns;
  } kinds[] = {{"flat", {4, 4, 1}, Turns::Flat},
               {"flat, one-sided", {4, 5, 1}, Turns::FlatOneSided},
               {"cubes", {3, 3, 3}, Turns::Solid}};
  for (const Kind& kind : kinds) {
    int chessboard = 0, stripes = 0;
    for (int trial = 0; trial < 400; ++trial) {
      int area = 4 + static_cast<int>(random() % 9);
      Cells region = RandomRegion(random, area, kind.box);
      std::vector<ColouringPiece> own = PiecesOf(RandomCut(random, region), kind.turns);
      ASSERT_EQ(Reason(region, own), "") << kind.what << " trial " << trial;

      std::vector<ColouringPiece> other =
          PiecesOf(RandomCut(random, RandomRegion(random, area, kind.box)), kind.turns);
      std::string reason = Reason(region, other);
      if (reason.empty()) continue;
      (reason.find("chessboard") != std::string::npos ? chessboard : stripes) += 1;
      std::set<GridCell> empty(region.begin(), region.end());
      EXPECT_FALSE(Tiles(empty, other)) << kind.what << " trial " << trial << ": " << reason;
    }
    EXPECT_GT(chessboard, 0) << kind.what;
    EXPECT_GT(stripes, 0) << kind.what;
  }
}

}  // namespace

}  // namespace polysolve
