// Helpers of the unit tests: drawings written as lines of characters.
#pragma once

#include <string>
#include <vector>

#include "pieces/doubled_grid.h"
#include "testsupport/test_support.h"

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
  BuildDoubledGrid(drawing.cells.data(), drawing.width, drawing.height);
  BuildCoordinateTables(drawing.width, drawing.height, squareSize);
  return drawing;
}

inline Drawing LoadDrawing(const std::vector<std::string>& lines, double squareSize = 10) {
  return LoadDrawing(MakeDrawing(lines), squareSize);
}
