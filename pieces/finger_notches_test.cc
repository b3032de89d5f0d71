#include "pieces/finger_notches.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_drawing.h"

namespace pieces {

using testsupport::Drawing;
using testsupport::MakeDrawing;

namespace {

using Notch = std::tuple<double, double, int32_t, int32_t>;

std::vector<Notch> Notches(const std::vector<std::string>& lines) {
  const Drawing drawing = MakeDrawing(lines);
  std::vector<Notch> notches;
  for (const FingerNotch& n :
       PlaceFingerNotches(drawing.cells.data(), drawing.width, drawing.height)) {
    notches.push_back({n.x, n.y, n.outX, n.outY});
  }
  return notches;
}

TEST(PlaceFingerNotches, MiddleOfEveryRunOnTheBoundingSides) {
  // One cell: a notch on each side.
  EXPECT_EQ(Notches({"X"}),
            (std::vector<Notch>{{0.5, 1, 0, 1}, {1, 0.5, 1, 0}, {0.5, 0, 0, -1}, {0, 0.5, -1, 0}}));
  // The rectangle of 2 rows and 3 columns, of any values, in a margin of empty cells.
  EXPECT_EQ(Notches({".....", ".ABC.", ".DEF.", "....."}),
            (std::vector<Notch>{{2.5, 3, 0, 1}, {4, 2, 1, 0}, {2.5, 1, 0, -1}, {1, 2, -1, 0}}));
  // An L: the short arm's top and the long arm's end are on the bounding sides too, the
  // inner corner's edges are not.
  EXPECT_EQ(Notches({"X..", "X..", "XXX"}),
            (std::vector<Notch>{{0.5, 3, 0, 1}, {3, 0.5, 1, 0}, {1.5, 0, 0, -1}, {0, 1.5, -1, 0}}));
  // Two runs on the top side, of two parts.
  EXPECT_EQ(Notches({"X.XX", "X.XX"}), (std::vector<Notch>{{0.5, 2, 0, 1},
                                                           {3, 2, 0, 1},
                                                           {4, 1, 1, 0},
                                                           {0.5, 0, 0, -1},
                                                           {3, 0, 0, -1},
                                                           {0, 1, -1, 0}}));
  EXPECT_TRUE(Notches({"..", ".."}).empty());
  EXPECT_TRUE(Notches({}).empty());
}

}  // namespace

}  // namespace pieces
