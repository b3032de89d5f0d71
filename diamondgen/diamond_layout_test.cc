#include "diamondgen/diamond_layout.h"

#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

using testsupport::Captured;

namespace {

// The layout of a drawing in short: one "kind column row" per line written, where kind is
// cell, row (a bridge between row neighbours) or column (between column neighbours).
std::string Layout(std::span<const int8_t> cells, int32_t width, int32_t height) {
  std::string captured = Captured([&] { WriteDiamondLayout(cells, width, height); });
  std::string shortForm;
  for (size_t start = 0, end; (end = captured.find('\n', start)) != std::string::npos;
       start = end + 1) {
    std::string line = captured.substr(start, end - start);
    const char* kind = line.find("Diamond();") != std::string::npos   ? "cell"
                       : line.find("cube([3*HG") != std::string::npos ? "row"
                                                                      : "column";
    const char* numbers = line.c_str() + std::string("translate([").size();
    long column = std::strtol(numbers, nullptr, 10);
    long row = std::strtol(std::strchr(numbers, ',') + 1, nullptr, 10);
    if (!shortForm.empty()) shortForm += ", ";
    shortForm += std::string(kind) + " " + std::to_string(column) + " " + std::to_string(row);
  }
  return shortForm;
}

std::string Layout(const std::vector<int8_t>& cells, int32_t width, int32_t height) {
  return Layout(std::span(cells), width, height);
}

// clang-format off
TEST(DiamondLayout, CellsThenRowBridgesThenColumnBridges) {
  EXPECT_EQ(Layout({1, 1, 1,
                    1, 1, 1}, 3, 2),
            "cell 0 1, cell 1 1, cell 2 1, cell 0 0, cell 1 0, cell 2 0, "
            "row 1 1, row 2 1, row 1 0, row 2 0, column 0 1, column 1 1, column 2 1");
}

TEST(DiamondLayout, OnlyTheValueOneIsOccupied) {
  EXPECT_EQ(Layout({1, 2, 1,
                    1, -1, 1,
                    0, 1, 1}, 3, 3),
            "cell 0 2, cell 2 2, cell 0 1, cell 2 1, cell 1 0, cell 2 0, row 2 0, "
            "column 0 2, column 2 2, column 2 1");
}

// The last row is read like every other, and nothing after it: the drawing stands at the start
// of a larger store whose next row is occupied throughout, as the rest of the cell array may
// be. A layout that read one row too many would bridge into it, in any build.
TEST(DiamondLayout, ReadsTheLastRowAndNothingAfterIt) {
  const std::vector<int8_t> store = {0, 1, 0,
                                     1, 1, 0,
                                     1, 1, 1};
  EXPECT_EQ(Layout(std::span(store).first(6), 3, 2),
            "cell 1 1, cell 0 0, cell 1 0, row 1 0, column 1 1");
}
// clang-format on

}  // namespace
