/*
 * Loads small drawings into the doubled grid, traces one piece in each and compares the corners,
 * in walking order, with coordinates and flags worked out by hand. LoadDrawing also builds the
 * coordinate tables that TraceOutline reads, so it has to run before each trace. The table uses
 * the default cell size of 10; the last test uses another.
 */
#include "pieces/trace_outline.h"

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

namespace pieces {

using testsupport::LoadDrawing;

namespace {

using Corner = std::tuple<double, double, int>;

// OutlineVertex has no equality operator, so the corners are turned into tuples that can be
// compared.
std::vector<Corner> Corners(const PieceOutline& outline) {
  std::vector<Corner> corners;
  for (const OutlineVertex& v : outline.vertices) corners.emplace_back(v.x, v.y, v.flags);
  return corners;
}

// The high digit of the flags is the leaving direction: 0 right, 1 down, 2 left, 3 up. The low
// digit adds 1 for an inner corner, 2 for inward +x and 4 for inward +y. So 0x36 at (0, 0) leaves
// upwards with the piece towards +x and +y. In the shape that passes twice through (20, 20), the
// flags differ: 0x24 first, then 0x02.
TEST(TraceOutline, Shapes) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    // The start in doubled columns and rows: 3, 3 is the upper-left sub-cell of the second cell in
    // the second row.
    int32_t x0, y0;
    int8_t value;
    std::vector<Corner> corners;
  } cases[] = {
      {"one cell", {"X"}, 1, 1, 1, {{0, 10, 0x02}, {10, 10, 0x10}, {10, 0, 0x24}, {0, 0, 0x36}}},
      {"straight run",
       {"XX"},
       1,
       1,
       1,
       {{0, 10, 0x02}, {20, 10, 0x10}, {20, 0, 0x24}, {0, 0, 0x36}}},
      {"L",
       {"X.", "XX"},
       1,
       1,
       1,
       {{0, 20, 0x02},
        {10, 20, 0x10},
        {10, 10, 0x01},
        {20, 10, 0x10},
        {20, 0, 0x24},
        {0, 0, 0x36}}},
      {"T",
       {"XXX", ".X."},
       1,
       1,
       1,
       {{0, 20, 0x02},
        {30, 20, 0x10},
        {30, 10, 0x24},
        {20, 10, 0x15},
        {20, 0, 0x24},
        {10, 0, 0x36},
        {10, 10, 0x27},
        {0, 10, 0x36}}},
      {"ring around an empty centre",
       {"XXX", "X.X", "XXX"},
       1,
       1,
       1,
       {{0, 30, 0x02}, {30, 30, 0x10}, {30, 0, 0x24}, {0, 0, 0x36}}},
      {"another value enclosed",
       {"XXX", "XBX", "XXX"},
       1,
       1,
       1,
       {{0, 30, 0x02}, {30, 30, 0x10}, {30, 0, 0x24}, {0, 0, 0x36}}},
      {"twice through one point",
       {"XX.", "X.X", "XXX"},
       1,
       1,
       1,
       {{0, 30, 0x02},
        {20, 30, 0x10},
        {20, 20, 0x24},
        {10, 20, 0x15},
        {10, 10, 0x01},
        {20, 10, 0x33},
        {20, 20, 0x02},
        {30, 20, 0x10},
        {30, 0, 0x24},
        {0, 0, 0x36}}},
      {"A beside B, tracing A",
       {"AB"},
       1,
       1,
       1,
       {{0, 10, 0x02}, {10, 10, 0x10}, {10, 0, 0x24}, {0, 0, 0x36}}},
      {"A beside B, tracing B",
       {"AB"},
       3,
       1,
       2,
       {{10, 10, 0x02}, {20, 10, 0x10}, {20, 0, 0x24}, {10, 0, 0x36}}},
      {"negative value, away from the first row and column",
       {"...", ".--"},
       3,
       3,
       -1,
       {{10, 10, 0x02}, {30, 10, 0x10}, {30, 0, 0x24}, {10, 0, 0x36}}},
  };
  for (const Case& c : cases) {
    LoadDrawing(c.lines);
    // Copied after LoadDrawing, which rewrites the grid, so that a difference can only come from
    // the trace.
    int8_t before[DoubledGridSide][DoubledGridSide];
    std::memcpy(before, DoubledGrid, sizeof before);
    EXPECT_EQ(Corners(TraceOutline(c.x0, c.y0, c.value)), c.corners) << c.what;
    EXPECT_EQ(std::memcmp(before, DoubledGrid, sizeof before), 0) << c.what << ": grid changed";
  }
}

TEST(TraceOutline, CoordinatesFollowTheSquareSize) {
  LoadDrawing({".X", "XX"}, 7.5);
  // The piece's first cell is the second of the top row, so the walk starts at x = 7.5 and later
  // reaches x = 0, left of its start. The last corner, 0x33, is the inner one, from which the walk
  // goes up to vertex 0.
  EXPECT_EQ(Corners(TraceOutline(3, 1, 1)), (std::vector<Corner>{{7.5, 15, 0x02},
                                                                 {15, 15, 0x10},
                                                                 {15, 0, 0x24},
                                                                 {0, 0, 0x36},
                                                                 {0, 7.5, 0x02},
                                                                 {7.5, 7.5, 0x33}}));
}

}  // namespace

}  // namespace pieces
