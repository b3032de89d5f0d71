#include "testsupport/tray_volume.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// With 4 facets per circle every rounded corner is a chamfer and a notch a square standing on
// a corner, so the volumes can be worked out by hand.
TEST(NotchArea, TheSquareOfFourCornersClippedToTheWall) {
  // The square of corners (2,0), (0,2), (-2,0), (0,-2): its upper half, or the strip of it
  // below y = 1, a trapezoid of widths 4 and 2.
  EXPECT_DOUBLE_EQ(NotchArea(2, 5, 4), 4);
  EXPECT_DOUBLE_EQ(NotchArea(2, 1, 4), 3);
  // Many facets: close to the half disk, or to the strip of the disk.
  EXPECT_NEAR(NotchArea(1, 2, 4000), M_PI / 2, 1e-6);
  EXPECT_NEAR(NotchArea(1, 0.5, 4000), 0.5 * std::sqrt(0.75) + std::asin(0.5), 1e-6);
}

TEST(TrayVolume, OneCellByHand) {
  // Cell 8, gap 0.25: a cavity of 8.5 by 8.5. The outside is 11.5 by 11.5 less four corner
  // triangles of 1.5 by 1.5; each of the four notches of radius 4 cuts a trapezoid of widths
  // 8 and 5 from the wall of 1.5.
  std::string refusal;
  double volume = TrayVolume({{1}}, {8, 1.5, 1.5, 6, 0.25}, 4, refusal);
  EXPECT_EQ(refusal, "");
  EXPECT_DOUBLE_EQ(volume, (11.5 * 11.5 - 4 * 1.125) * 7.5 - 8.5 * 8.5 * 6 - 4 * 9.75 * 6);
}

TEST(TrayVolume, TwoPartsInTheirRectangle) {
  // Two cells with an empty one between: cavities of 8.5 by 8.5, a rectangle of 24.5 by 8.5
  // around them, grown by 1.5; two notches on each long side, one on each short side.
  std::string refusal;
  double volume = TrayVolume({{1, 0, 2}}, {8, 1.5, 1.5, 6, 0.25}, 4, refusal);
  EXPECT_EQ(refusal, "");
  EXPECT_DOUBLE_EQ(volume, (27.5 * 11.5 - 4 * 1.125) * 7.5 - 2 * 8.5 * 8.5 * 6 - 6 * 9.75 * 6);
}

TEST(TrayVolume, RefusesWhereItsFormsDoNotHold) {
  std::string refusal;
  // A notch of the outline one cell wide, narrower than two walls: the outside fills it.
  TrayVolume({{1, 0, 1}, {1, 1, 1}}, {8, 4, 1, 4, 0.5}, 40, refusal);
  EXPECT_NE(refusal, "");
  refusal.clear();
  TrayVolume({{0}}, {8, 1, 1, 4, 0.5}, 40, refusal);
  EXPECT_NE(refusal, "");
}

}  // namespace

}  // namespace testsupport
