#include "diamondgen/diamond_layout.h"

#include "textscan/output.h"

namespace {

// A placement is "translate([", a column index, one text, a row index and another text; the
// indexes are in squares and OpenSCAD scales them by SIZE.
struct Placement {
  const char* afterColumn;
  const char* afterRow;
};

constexpr Placement CellPlacement = {"*SIZE,", "*SIZE,0]) Diamond();\n"};
// Across the line between a square and its left neighbour: 3*HG wide, along the straight part
// of the side, as high as the middle band.
constexpr Placement RowBridge = {
    "*SIZE-1.5*HG,", "*SIZE+EDGE+HG,TBH+HG]) cube([3*HG,SIZE-2*EDGE-2*HG,IBH-2*HG]);\n"};
// Across the line between a square and the square below it in the drawing.
constexpr Placement ColumnBridge = {
    "*SIZE+EDGE+HG,", "*SIZE-1.5*HG,TBH+HG]) cube([SIZE-2*EDGE-2*HG,3*HG,IBH-2*HG]);\n"};

void WritePlacement(const Placement& placement, int32_t column, int32_t row) {
  WriteText("translate([");
  WriteInt(column);
  WriteText(placement.afterColumn);
  WriteInt(row);
  WriteText(placement.afterRow);
}

}  // namespace

void WriteDiamondLayout(std::span<const int8_t> cells, int32_t width, int32_t height) {
  auto occupied = [&](int32_t i, int32_t j) { return cells[i * width + j] == 1; };
  for (int32_t i = 0; i < height; ++i) {
    for (int32_t j = 0; j < width; ++j) {
      if (occupied(i, j)) WritePlacement(CellPlacement, j, height - 1 - i);
    }
  }
  for (int32_t i = 0; i < height; ++i) {
    for (int32_t j = 0; j + 1 < width; ++j) {
      if (occupied(i, j) && occupied(i, j + 1)) WritePlacement(RowBridge, j + 1, height - 1 - i);
    }
  }
  for (int32_t i = 0; i + 1 < height; ++i) {
    for (int32_t j = 0; j < width; ++j) {
      if (occupied(i, j) && occupied(i + 1, j)) WritePlacement(ColumnBridge, j, height - 1 - i);
    }
  }
}
