#include "pieces/piece_scan.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

namespace pieces {

using testsupport::Drawing;
using testsupport::LoadDrawing;
using testsupport::MakeDrawing;

namespace {

TEST(FindNextPiece, ResumesWhereThePreviousScanStopped) {
  LoadDrawing({"X.X", "..X"});
  PieceScan scan{3, 2};
  ASSERT_TRUE(FindNextPiece(scan));
  EXPECT_EQ(scan.x, 1);
  EXPECT_EQ(scan.y, 1);
  DoubledGrid[1][1] = 0;
  ASSERT_TRUE(FindNextPiece(scan));
  EXPECT_EQ(scan.x, 2);
  EXPECT_EQ(scan.y, 1);
  // A sub-cell behind the scan is not looked at again. The program never leaves one there:
  // pieces are removed whole, and only the first cell of a piece starts a scan.
  DoubledGrid[2][1] = 0;
  DoubledGrid[1][1] = 1;
  ASSERT_TRUE(FindNextPiece(scan));
  EXPECT_EQ(scan.x, 5);
  EXPECT_EQ(scan.y, 1);
  // A new scan starts at the top left again.
  PieceScan fresh{3, 2};
  ASSERT_TRUE(FindNextPiece(fresh));
  EXPECT_EQ(fresh.x, 1);
  EXPECT_EQ(fresh.y, 1);
}

TEST(FindNextPiece, NothingInAnEmptyDrawing) {
  LoadDrawing({"...", "..."});
  PieceScan scan{3, 2};
  EXPECT_FALSE(FindNextPiece(scan));
  LoadDrawing(std::vector<std::string>{});
  PieceScan none{0, 0};
  EXPECT_FALSE(FindNextPiece(none));
}

TEST(FindPieces, ValuesOutlinesAndCellsInReadingOrder) {
  // B touches A along a side and is a piece of its own; the two C cells touch only at a
  // corner and are two pieces.
  Drawing d = MakeDrawing({"AAB", "A.B", "C..", ".C."});
  std::vector<Piece> pieces = FindPieces(d.cells.data(), d.width, d.height, 10);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].value, 1);
  EXPECT_EQ(pieces[0].cells, (std::vector<DrawingCell>{{0, 0}, {0, 1}, {1, 0}}));
  EXPECT_EQ(pieces[0].outline.Count(), 6);
  EXPECT_EQ(pieces[1].value, 2);
  EXPECT_EQ(pieces[1].cells, (std::vector<DrawingCell>{{0, 2}, {1, 2}}));
  EXPECT_EQ(pieces[1].outline.vertices[0].x, 20);
  EXPECT_EQ(pieces[1].outline.vertices[0].y, 40);
  EXPECT_EQ(pieces[2].cells, (std::vector<DrawingCell>{{2, 0}}));
  EXPECT_EQ(pieces[3].cells, (std::vector<DrawingCell>{{3, 1}}));
  for (auto& column : DoubledGrid) {
    for (int8_t cell : column) EXPECT_EQ(cell, 0);
  }
}

}  // namespace

}  // namespace pieces
