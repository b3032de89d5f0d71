/*
 * Turns the textual drawings of the tests into cell values and pieces. A drawing comes from the
 * fixed table, from Fishbone or from the random generator, then goes through CellsOf to numbers
 * and through PiecesOf to the piece finder. The cell size given to the finder is the same
 * ShapeSize that ShapeSettings hands to the builders, so pieces and settings agree.
 */
#include "testsupport/piece_shapes.h"

#include <random>

namespace testsupport {

CellRows CellsOf(const PieceShape& shape) {
  CellRows drawing;
  for (const std::string& row : shape.rows) {
    std::vector<int> cells;
    // 'X' gives 1 and the letters from 'A' follow from 2, so 'B' is 3 and no letter up to 'V'
    // shares the value of 'X'.
    for (char c : row) cells.push_back(c == '.' ? 0 : (c == 'X' ? 1 : c - 'A' + 2));
    drawing.push_back(cells);
  }
  return drawing;
}

std::vector<pieces::Piece> PiecesOf(const CellRows& drawing) {
  std::vector<int8_t> cells;
  for (const auto& row : drawing) {
    // The rows are laid end to end, so the cell at row r and column c lands at r * width + c. That
    // needs rows of equal length, since the width is taken from the first one, and values that fit
    // in eight bits.
    for (int v : row) cells.push_back(static_cast<int8_t>(v));
  }
  const auto height = static_cast<int32_t>(drawing.size());
  const auto width = height == 0 ? 0 : static_cast<int32_t>(drawing[0].size());
  return pieces::FindPieces(cells.data(), width, height, ShapeSize);
}

pieces::PolyminoSettings ShapeSettings(int32_t type) {
  return {type, ShapeSize, ShapeZTop, ShapeZBottom};
}

double ShapeGap(int32_t type) { return (type & 1) ? pieces::PieceGap : 0.0; }

PieceShape Fishbone(int side) {
  PieceShape shape{"fishbone " + std::to_string(side), {}};
  for (int r = 0; r < side; ++r) {
    std::string row;
    for (int c = 0; c < side; ++c) {
      // Rows 1, 5, 9 and so on are the branches, and the teeth sit in the rows directly above and
      // below them. A last row with r % 4 == 0 gets none, because the branch that would carry them
      // lies past the end: with side 9, teeth in row 8 would be loose cells.
      const bool teeth = r % 4 == 2 || (r % 4 == 0 && r + 1 < side);
      row += (c == 0 || r % 4 == 1 || (teeth && c % 2 == 0)) ? 'X' : '.';
    }
    shape.rows.push_back(row);
  }
  return shape;
}

const std::vector<PieceShape>& PieceShapes() {
  static const std::vector<PieceShape> shapes = {
      {"cell", {"X"}},
      {"bar", {"XXX"}},
      {"L", {"X.", "XX"}},
      {"T", {"XXX", ".X."}},
      {"plus", {".X.", "XXX", ".X."}},
      {"ring", {"XXX", "X.X", "XXX"}},
      {"hole of another value", {"XXX", "XAX", "XXX"}},
      {"pinched", {"XX.", "X.X", "XXX"}},
      {"two pinches", {"X.X", ".X.", "X.X"}},
      {"staircase", {"X..", "XX.", ".XX"}},
      {"comb", {"XXXXX", "X.X.X"}},
      {"touching values", {"XA", "AX"}},
      {"spiral", {"XXXXX", "X...X", "X.X.X", "X.XXX"}},
      Fishbone(7),
  };
  return shapes;
}

std::vector<PieceShape> RandomPieceShapes(int count) {
  // The seed is fixed and mt19937's sequence is set by the C++ standard. Taking remainders instead
  // of a library distribution keeps the drawings equal across standard libraries; adding or
  // reordering a draw changes the shapes that follow.
  std::mt19937 random(20261224);
  std::vector<PieceShape> shapes;
  for (int s = 0; s < count; ++s) {
    const int w = 1 + static_cast<int>(random() % 6), h = 1 + static_cast<int>(random() % 5);
    PieceShape shape{"random " + std::to_string(s), {}};
    for (int r = 0; r < h; ++r) {
      std::string row;
      for (int c = 0; c < w; ++c) {
        const auto pick = random() % 6;
        // Of six outcomes three give 'X', one 'A' and two an empty cell, so a small drawing can
        // come out with no piece at all.
        row += pick < 3 ? 'X' : (pick == 3 ? 'A' : '.');
      }
      shape.rows.push_back(row);
    }
    shapes.push_back(shape);
  }
  return shapes;
}

}  // namespace testsupport
