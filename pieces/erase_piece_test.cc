/*
 * Fills the global doubled grid from a drawing, removes one piece with ErasePiece and reads the
 * grid back as text to compare it with what should be left. The steps share DoubledGrid, so
 * LoadDrawing has to run before ErasePiece and Remaining after it. Small shapes come from a table;
 * a full square and a spiral test sides of MaxObjectSize.
 */
#include "pieces/erase_piece.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

namespace pieces {

using testsupport::Drawing;
using testsupport::LoadDrawing;

namespace {

// The grid read back as a drawing, one character per cell as the drawings are written.
std::vector<std::string> Remaining(const Drawing& drawing) {
  std::vector<std::string> lines;
  for (int32_t r = 0; r < drawing.height; ++r) {
    std::string line;
    for (int32_t j = 0; j < drawing.width; ++j) {
      // Cell (r, j) fills doubled columns 2j + 1 and 2j + 2 and rows 2r + 1 and 2r + 2: r = 0, j =
      // 1 gives columns 3 and 4, rows 1 and 2.
      int8_t value = DoubledGrid[2 * j + 1][2 * r + 1];
      // A cell is always cleared whole.
      EXPECT_EQ(DoubledGrid[2 * j + 2][2 * r + 1], value);
      EXPECT_EQ(DoubledGrid[2 * j + 1][2 * r + 2], value);
      EXPECT_EQ(DoubledGrid[2 * j + 2][2 * r + 2], value);
      // Value 1 comes back as 'X', not 'A', so expected drawings must write it as 'X'; value 2
      // gives 'B'.
      line += value == 0 ? '.' : value == 1 ? 'X' : value == -1 ? '-' : char('A' + value - 1);
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(ErasePiece, ClearsThePieceAndNothingElse) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int32_t x, y;
    std::vector<std::string> left;
  } cases[] = {
      {"one cell", {"X.", ".."}, 1, 1, {"..", ".."}},
      {"corner contact is not a join", {"X.", ".X"}, 1, 1, {"..", ".X"}},
      {"ring around an empty centre", {"XXX", "X.X", "XXX"}, 1, 1, {"...", "...", "..."}},
      {"piece inside a ring stays",
       {"XXXXX", "X...X", "X.X.X", "X...X", "XXXXX"},
       1,
       1,
       {".....", ".....", "..X..", ".....", "....."}},
      {"touching pieces of other values stay", {"XXB", "CXB", "CCX"}, 1, 1, {"..B", "C.B", "CCX"}},
      {"started in the middle of a row", {"BXX", "XX."}, 3, 1, {"B..", "..."}},
      {"negative value", {"-X", "--"}, 1, 1, {".X", ".."}},
  };
  for (const Case& c : cases) {
    Drawing drawing = LoadDrawing(c.lines);
    ErasePiece(c.x, c.y);
    EXPECT_EQ(Remaining(drawing), c.left) << c.what;
  }
}

TEST(ErasePiece, LargestDrawingOfOneValue) {
  Drawing drawing =
      LoadDrawing(std::vector<std::string>(MaxObjectSize, std::string(MaxObjectSize, 'X')));
  ErasePiece(1, 1);
  EXPECT_EQ(Remaining(drawing),
            std::vector<std::string>(MaxObjectSize, std::string(MaxObjectSize, '.')));
}

// A path one cell wide that winds inwards from the upper-left corner of a square drawing,
// with an empty lane between its turns.
std::vector<std::string> Spiral(int32_t size) {
  std::vector<std::string> lines(size, std::string(size, '.'));
  const int32_t stepR[4] = {0, 1, 0, -1}, stepJ[4] = {1, 0, -1, 0};
  auto inside = [&](int32_t r, int32_t j) { return r >= 0 && j >= 0 && r < size && j < size; };
  int32_t r = 0, j = 0, d = 0;
  lines[0][0] = 'X';
  // Counts the turns since the last step: two in a row mean the path is closed in, which ends the
  // loop.
  for (int32_t turns = 0; turns < 2;) {
    int32_t r1 = r + stepR[d], j1 = j + stepJ[d];
    int32_t r2 = r1 + stepR[d], j2 = j1 + stepJ[d];
    // Looking two cells ahead keeps the lane open. With size 5 the path climbs the left side only
    // to row 2, because (1, 0) has the filled (0, 0) beyond it.
    if (inside(r1, j1) && lines[r1][j1] == '.' && (!inside(r2, j2) || lines[r2][j2] == '.')) {
      r = r1;
      j = j1;
      lines[r][j] = 'X';
      turns = 0;
    } else {
      d = (d + 1) % 4;
      ++turns;
    }
  }
  return lines;
}

TEST(ErasePiece, LargestSpiral) {
  std::vector<std::string> spiral = Spiral(MaxObjectSize);
  // Filled from column 0 to 96, then the lane, then the right side of the outermost turn.
  EXPECT_EQ(spiral[2], "X" + std::string(96, 'X') + ".X");
  Drawing drawing = LoadDrawing(spiral);
  ErasePiece(1, 1);
  EXPECT_EQ(Remaining(drawing),
            std::vector<std::string>(MaxObjectSize, std::string(MaxObjectSize, '.')));
}

}  // namespace

}  // namespace pieces
