#include "pieces/tray_region.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

namespace pieces {

using testsupport::Drawing;
using testsupport::MakeDrawing;

namespace {

// The depths of a drawing, row by row, as lines of digits.
std::vector<std::string> DepthLines(const std::vector<std::string>& lines) {
  const Drawing drawing = MakeDrawing(lines);
  const std::vector<int32_t> depths =
      NestingDepths(drawing.cells.data(), drawing.width, drawing.height);
  std::vector<std::string> shown(lines.size());
  for (int32_t r = 0; r < drawing.height; ++r) {
    for (int32_t c = 0; c < drawing.width; ++c) {
      shown[r] += static_cast<char>('0' + depths[r * drawing.width + c]);
    }
  }
  return shown;
}

TEST(NestingDepths, CountsCrossingsFromTheBorder) {
  struct Case {
    std::vector<std::string> drawing, depths;
  } cases[] = {
      // An enclosed empty cell, and one open to the border.
      {{"XXX", "X.X", "XXX"}, {"111", "121", "111"}},
      {{"X.X", "XXX"}, {"101", "111"}},
      // Piece cells of any value, also touching only at corners, are one group; an empty cell
      // that meets the outside only at a corner is enclosed.
      {{"AB.", "C.D", "EFG"}, {"110", "121", "111"}},
      {{".X.", "X.X", ".X."}, {"010", "121", "010"}},
      {{"X.", ".X"}, {"10", "01"}},
      // A piece cell in a hole that touches the ring only at a corner belongs to the ring.
      {{"XXXXX", "XX..X", "X.X.X", "X...X", "XXXXX"},
       {"11111", "11221", "12121", "12221", "11111"}},
      // Rings inside rings.
      {{"XXXXXXX", "X.....X", "X.XXX.X", "X.X.X.X", "X.XXX.X", "X.....X", "XXXXXXX"},
       {"1111111", "1222221", "1233321", "1234321", "1233321", "1222221", "1111111"}},
      // Two empty cells that touch only at a corner are two holes of one depth.
      {{"XXXX", "X.XX", "XX.X", "XXXX"}, {"1111", "1211", "1121", "1111"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DepthLines(c.drawing), c.depths);
}

// Whether the point lies inside the closed outline (the point is never on an edge here).
bool Encloses(const PieceOutline& outline, double x, double y) {
  bool inside = false;
  const auto& v = outline.vertices;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    if ((v[i].y > y) != (v[j].y > y) &&
        x < v[j].x + (y - v[j].y) * (v[i].x - v[j].x) / (v[i].y - v[j].y)) {
      inside = !inside;
    }
  }
  return inside;
}

double Area(const PieceOutline& outline) {
  double twice = 0;
  const auto& v = outline.vertices;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    twice += v[j].x * v[i].y - v[i].x * v[j].y;
  }
  return std::abs(twice) / 2;
}

// On random drawings of every density: the centre of a piece cell lies inside an odd number of
// the outlines, the centre of an empty cell inside an even number; and every outline encloses
// only the cells of its own group, so the areas add up to the sum of the depths.
TEST(FindTrayRegion, OutlinesFlipInsideAndOutsideCellByCell) {
  std::mt19937 random(12);
  for (int round = 0; round < 400; ++round) {
    const int32_t width = 1 + static_cast<int32_t>(random() % 12);
    const int32_t height = 1 + static_cast<int32_t>(random() % 12);
    const auto percent = static_cast<uint32_t>(20 + random() % 70);
    std::vector<int8_t> cells(static_cast<size_t>(width * height));
    for (int8_t& cell : cells)
      cell = random() % 100 < percent ? static_cast<int8_t>(1 + random() % 3) : 0;
    const TrayRegion region = FindTrayRegion(cells.data(), width, height);
    std::vector<PieceOutline> all = region.parts;
    all.insert(all.end(), region.inside.begin(), region.inside.end());
    for (int32_t r = 0; r < height; ++r) {
      for (int32_t c = 0; c < width; ++c) {
        int count = 0;
        for (const PieceOutline& outline : all)
          count += Encloses(outline, c + 0.5, height - r - 0.5);
        ASSERT_EQ(count % 2 == 1, cells[r * width + c] != 0)
            << "round " << round << ", row " << r << ", column " << c;
      }
    }
    double areas = 0;
    for (const PieceOutline& outline : all) areas += Area(outline);
    int64_t depths = 0;
    for (int32_t depth : NestingDepths(cells.data(), width, height)) depths += depth;
    ASSERT_EQ(areas, static_cast<double>(depths)) << "round " << round;
  }
}

TEST(FindTrayRegion, PartsInsideAndBounds) {
  struct Case {
    std::vector<std::string> drawing;
    size_t parts, inside;
    int32_t x0, y0, x1, y1;
  } cases[] = {
      {{"X"}, 1, 0, 0, 0, 1, 1},
      {{"...", ".X.", "..."}, 1, 0, 1, 1, 2, 2},
      // An 8 by 8 square without its middle 2 by 2: one part and one hole.
      {{"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXX..XXX", "XXX..XXX", "XXXXXXXX", "XXXXXXXX",
        "XXXXXXXX"},
       1,
       1,
       0,
       0,
       8,
       8},
      // Two parts apart, and two that touch at a corner.
      {{"XX..", "XX.X"}, 2, 0, 0, 0, 4, 2},
      {{"X.", ".X"}, 2, 0, 0, 0, 2, 2},
      // The empty cell cut off at a corner is a hole, the piece cell in the ring's middle
      // an outline inside the hole's.
      {{"XX.", "X.X", "XXX"}, 1, 1, 0, 0, 3, 3},
      {{"XXXXX", "X...X", "X.X.X", "X...X", "XXXXX"}, 1, 2, 0, 0, 5, 5},
      {{"...", "..."}, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Drawing drawing = MakeDrawing(c.drawing);
    const TrayRegion region = FindTrayRegion(drawing.cells.data(), drawing.width, drawing.height);
    EXPECT_EQ(region.parts.size(), c.parts) << c.drawing[0];
    EXPECT_EQ(region.inside.size(), c.inside) << c.drawing[0];
    EXPECT_EQ(region.Empty(), c.parts == 0);
    if (c.parts == 0) continue;
    EXPECT_EQ(region.x0, c.x0) << c.drawing[0];
    EXPECT_EQ(region.y0, c.y0) << c.drawing[0];
    EXPECT_EQ(region.x1, c.x1) << c.drawing[0];
    EXPECT_EQ(region.y1, c.y1) << c.drawing[0];
  }
}

TEST(FindTrayRegion, OutlinesInCellUnitsWhereThePiecesAre) {
  // Row 0 is the top: the L of cells (0,0), (1,0), (1,1) in a drawing of 2 rows.
  const Drawing drawing = MakeDrawing({"X.", "XX"});
  const TrayRegion region = FindTrayRegion(drawing.cells.data(), drawing.width, drawing.height);
  ASSERT_EQ(region.parts.size(), 1u);
  std::vector<std::pair<double, double>> corners;
  for (const OutlineVertex& v : region.parts[0].vertices) corners.push_back({v.x, v.y});
  EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{
                         {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}));
}

}  // namespace

}  // namespace pieces
