/*
 * Checks the doubling of cells, the empty frame around them and the corner coordinates. The grid
 * and the tables are globals that outlive a test, so the cases load or build what they need before
 * looking at it.
 */
#include "pieces/doubled_grid.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

namespace pieces {

using testsupport::LoadDrawing;

namespace {

// Counts the sub-cells that hold the value, over the whole grid.
int32_t CountSubCells(int8_t value) {
  int32_t count = 0;
  for (auto& column : DoubledGrid) {
    for (int8_t cell : column) count += cell == value;
  }
  return count;
}

TEST(DoubledGrid, EveryCellBecomesTwoByTwoSubCells) {
  // Whatever an earlier drawing left in the grid is gone.
  std::memset(DoubledGrid, 7, sizeof DoubledGrid);
  // The letter becomes 1, the dash -1 and the dots stay 0. The dash in row 1, column 1 lands on
  // doubled columns and rows 3 and 4.
  LoadDrawing({"A.", ".-"});
  EXPECT_EQ(DoubledGrid[1][1], 1);
  EXPECT_EQ(DoubledGrid[2][1], 1);
  EXPECT_EQ(DoubledGrid[1][2], 1);
  EXPECT_EQ(DoubledGrid[2][2], 1);
  EXPECT_EQ(DoubledGrid[3][3], -1);
  EXPECT_EQ(DoubledGrid[4][3], -1);
  EXPECT_EQ(DoubledGrid[3][4], -1);
  EXPECT_EQ(DoubledGrid[4][4], -1);
  EXPECT_EQ(CountSubCells(1), 4);
  EXPECT_EQ(CountSubCells(-1), 4);
  // Two filled cells take 8 sub-cells; the rest being 0 proves that the 7s were cleared.
  EXPECT_EQ(CountSubCells(0), DoubledGridSide * DoubledGridSide - 8);
}

TEST(DoubledGrid, LargestDrawingFitsWithItsFrame) {
  LoadDrawing(std::vector<std::string>(MaxObjectSize, std::string(MaxObjectSize, 'X')));
  EXPECT_EQ(CountSubCells(1), 198 * 198);
  // A side of 200 leaves indices 0 and 199 as the frame around 198 filled sub-cells.
  for (int32_t k = 0; k < DoubledGridSide; ++k) {
    EXPECT_EQ(DoubledGrid[0][k], 0);
    EXPECT_EQ(DoubledGrid[199][k], 0);
    EXPECT_EQ(DoubledGrid[k][0], 0);
    EXPECT_EQ(DoubledGrid[k][199], 0);
  }
}

TEST(CoordinateTables, CornersOfTheSubCells) {
  BuildCoordinateTables(1, 1, 2.5);
  EXPECT_EQ(std::vector<double>(SubColumnX, SubColumnX + 2), (std::vector<double>{0, 2.5}));
  EXPECT_EQ(std::vector<double>(SubRowY, SubRowY + 2), (std::vector<double>{2.5, 0}));

  BuildCoordinateTables(3, 2, 10);
  EXPECT_EQ(std::vector<double>(SubColumnX, SubColumnX + 6),
            (std::vector<double>{0, 10, 10, 20, 20, 30}));
  EXPECT_EQ(std::vector<double>(SubRowY, SubRowY + 4), (std::vector<double>{20, 10, 10, 0}));

  // The last cell, 98, ends at entry 2 * 98 + 1 = 197, the last one in either table: x reaches 99
  // * 10 = 990 while y falls to 0.
  BuildCoordinateTables(MaxObjectSize, MaxObjectSize, 10);
  EXPECT_EQ(SubColumnX[197], 990);
  EXPECT_EQ(SubRowY[0], 990);
  EXPECT_EQ(SubRowY[197], 0);
}

}  // namespace

}  // namespace pieces
