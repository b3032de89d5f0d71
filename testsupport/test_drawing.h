// Helpers of the unit tests: drawings written as lines of characters, as cells or as the
// text of a drawing block.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "pieces/doubled_grid.h"
#include "testsupport/test_support.h"

namespace testsupport {

// A drawing line by line: '.' is an empty cell, 'X' a cell of value 1, any other letter a
// cell of its place in the alphabet (A 1, B 2, ...), '-' a cell of value -1.
struct Drawing {
  int32_t width = 0, height = 0;
  std::vector<int8_t> cells;
};

inline int8_t CellValue(char c) {
  if (c == '.') return 0;
  if (c == 'X') return 1;
  if (c == '-') return -1;
  return static_cast<int8_t>(c - 'A' + 1);
}

inline Drawing MakeDrawing(const std::vector<std::string>& lines) {
  Drawing drawing;
  drawing.height = static_cast<int32_t>(lines.size());
  drawing.width = lines.empty() ? 0 : static_cast<int32_t>(lines[0].size());
  for (const std::string& line : lines) {
    for (char c : line) drawing.cells.push_back(CellValue(c));
  }
  return drawing;
}

// Puts the drawing into the doubled grid and builds its coordinate tables.
inline Drawing LoadDrawing(const Drawing& drawing, double squareSize = 10) {
  pieces::BuildDoubledGrid(drawing.cells.data(), drawing.width, drawing.height);
  pieces::BuildCoordinateTables(drawing.width, drawing.height, squareSize);
  return drawing;
}

inline Drawing LoadDrawing(const std::vector<std::string>& lines, double squareSize = 10) {
  return LoadDrawing(MakeDrawing(lines), squareSize);
}

// A drawing of one character per cell, each letter defined with a value of its own and '.'
// as 0; short rows are filled up with '.'.
inline std::string DrawingText(std::vector<std::string> rows) {
  size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  for (std::string& row : rows) row.resize(width, '.');
  std::set<char> used;
  for (const std::string& row : rows) used.insert(row.begin(), row.end());
  std::string text = "start2d";
  int value = 1;
  for (char c : used) {
    text +=
        c == '.' ? std::string(" .=0") : " " + std::string(1, c) + "=" + std::to_string(value++);
  }
  text += "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text + "end2d\n";
}

// A drawing of rows by columns cells, all of them set.
inline std::string RectangleText(int rows, int columns) {
  return DrawingText(std::vector<std::string>(rows, std::string(columns, '#')));
}

}  // namespace testsupport
