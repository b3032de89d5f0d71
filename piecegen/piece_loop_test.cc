/*
 * Checks which pieces the loop writes, in what order, and which form each type gets. WriteDrawing
 * loads a drawing into the shared grid and captures the loop's text; PieceStarts reduces that text
 * to one point per piece, enough to tell the pieces apart. GridEmpty then confirms that the loop
 * has erased what it wrote.
 */
#include "piecegen/piece_loop.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

using pieces::DoubledGrid;
using pieces::PieceOutline;
using pieces::PolyminoSettings;
using pieces::TraceOutline;
using testsupport::Captured;
using testsupport::Drawing;
using testsupport::LoadDrawing;
using testsupport::MakeDrawing;

namespace {

// Type 0 has no inset, rounding or gap, so the points are bare numbers that can be compared as
// text.
const PolyminoSettings Prism{0, 10, 5, 0};

// The first point of every piece written as a plain prism, in the order they are written:
// the bottom of vertex 0, the upper-left corner of the piece's first cell.
std::vector<std::string> PieceStarts(const std::string& text) {
  std::vector<std::string> starts;
  const std::string marker = "points=[";
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
    at += marker.size();
    // The marker ends just before the first point's own bracket, so the cut up to the next closing
    // bracket is a whole point such as "[0,30,0]".
    starts.push_back(text.substr(at, text.find(']', at) + 1 - at));
  }
  return starts;
}

std::string WriteDrawing(const Drawing& drawing, const PolyminoSettings& settings = Prism) {
  LoadDrawing(drawing);
  return Captured([&] { WriteAllPieces(drawing.width, drawing.height, settings); });
}

bool GridEmpty() {
  for (auto& column : DoubledGrid) {
    for (int8_t cell : column) {
      if (cell != 0) return false;
    }
  }
  return true;
}

// A cell in column j and row r of a drawing h rows high starts at x 10*j and y 10*(h-r). In the
// second case the cell at row 0, column 2 gives [20,30,0] and comes before row 1, column 0, at
// [0,20,0].
TEST(WriteAllPieces, ReadingOrderOfTheFirstCells) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> starts;
  } cases[] = {
      {"two side by side, a third below",
       {"X.X", "...", "XXX"},
       {"[0,30,0]", "[20,30,0]", "[0,10,0]"}},
      {"the higher piece first, though further right",
       {"..X", "X.X", "X.."},
       {"[20,30,0]", "[0,20,0]"}},
      {"corner contact makes two pieces", {"X.", ".X"}, {"[0,20,0]", "[10,10,0]"}},
      {"touching values are separate pieces", {"AB", "BB"}, {"[0,20,0]", "[10,20,0]"}},
      {"a piece inside a ring comes after the ring",
       {"XXXXX", "X...X", "X.X.X", "X...X", "XXXXX"},
       {"[0,50,0]", "[20,30,0]"}},
      {"a solved rectangle of letters",
       {"AABBB", "ACCCB", "DDDCE", "DFFEE"},
       {"[0,40,0]", "[20,40,0]", "[10,30,0]", "[0,20,0]", "[40,20,0]", "[10,10,0]"}},
  };
  for (const Case& c : cases) {
    std::string text = WriteDrawing(MakeDrawing(c.lines));
    EXPECT_EQ(PieceStarts(text), c.starts) << c.what;
    EXPECT_TRUE(GridEmpty()) << c.what;
  }
}

TEST(WriteAllPieces, CheckerboardOfTheLargestDrawing) {
  Drawing drawing;
  drawing.width = drawing.height = MaxObjectSize;
  for (int32_t r = 0; r < MaxObjectSize; ++r) {
    for (int32_t j = 0; j < MaxObjectSize; ++j) drawing.cells.push_back((r + j) % 2 == 0);
  }
  std::string text = WriteDrawing(drawing);
  std::vector<std::string> starts = PieceStarts(text);
  // Cells that meet only at corners are separate pieces. Rows hold 50 and 49 of them in turn, and
  // 50*50 + 49*49 = 4901. The count is asserted first because the loop below indexes starts.
  ASSERT_EQ(starts.size(), 4901u);
  size_t k = 0;
  for (int32_t r = 0; r < MaxObjectSize; ++r) {
    for (int32_t j = r % 2; j < MaxObjectSize; j += 2, ++k) {
      ASSERT_EQ(starts[k],
                "[" + std::to_string(10 * j) + "," + std::to_string(990 - 10 * r) + ",0]");
    }
  }
  EXPECT_TRUE(GridEmpty());
}

// One outline serves all the types, so the differences in the text come from the settings alone.
// In these cases the inset begins at type 2, rounding at type 4, and odd types, -1 included, carry
// the gap.
TEST(WritePiece, FormByType) {
  LoadDrawing({"X"});
  PieceOutline outline = TraceOutline(1, 1, 1);
  struct Case {
    int32_t type;
    bool inset, rounded, gap;
  } cases[] = {{-2, false, false, false}, {-1, false, false, true}, {0, false, false, false},
               {1, false, false, true},   {2, true, false, false},  {3, true, false, true},
               {4, true, true, false},    {9, true, true, true},    {12, true, true, false}};
  for (const Case& c : cases) {
    PolyminoSettings settings{c.type, 10, 5, 0};
    std::string text = Captured([&] { WritePiece(outline, settings); });
    EXPECT_EQ(text.find("polyhedron(\npoints=[[0") == 0, true) << c.type;
    EXPECT_EQ(text.find("ER") != std::string::npos, c.inset) << c.type;
    EXPECT_EQ(text.find("sphere") != std::string::npos, c.rounded) << c.type;
    EXPECT_EQ(text.find("HG") != std::string::npos, c.gap) << c.type;
    std::string statistics =
        c.inset ? "//NbPoints=24\n//NbFaces=26\n" : "//NbPoints=8\n//NbFaces=6\n";
    // The statistics must be the last lines even when spheres and cylinders were written, and
    // rounding leaves them at the inset body's 24 points and 26 faces.
    EXPECT_EQ(text.substr(text.size() - statistics.size()), statistics) << c.type;
  }
}

}  // namespace
