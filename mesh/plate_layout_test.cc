#include "mesh/plate_layout.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace mesh {

namespace {

Box Block(Vec3 min, Vec3 max) { return {min, max}; }

Box Moved(Box box, Vec3 offset) { return {box.min + offset, box.max + offset}; }

double Gap(const Box& a, const Box& b) {
  const double dx = std::max({0.0, b.min.x - a.max.x, a.min.x - b.max.x});
  const double dy = std::max({0.0, b.min.y - a.max.y, a.min.y - b.max.y});
  return std::max(dx, dy);
}

TEST(LayOutOnBed, PiecesApartOnTheBedStandingAtZeroInTheirOrientation) {
  std::vector<Box> boxes;
  for (int i = 0; i < 20; ++i) {
    const double w = 5 + (i * 7) % 23, d = 4 + (i * 11) % 17;
    boxes.push_back(
        Block({-100.0 + i, 50.0 - i, -3.0 + i}, {-100.0 + i + w, 50.0 - i + d, 2.0 + i}));
  }
  const auto offsets = LayOutOnBed(boxes, 5, {120, 120});
  ASSERT_TRUE(offsets);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box box = Moved(boxes[i], (*offsets)[i]), was = boxes[i];
    EXPECT_EQ(box.min.z, 0);
    EXPECT_GE(box.min.x, 0);
    EXPECT_GE(box.min.y, 0);
    EXPECT_LE(box.max.x, 120);
    EXPECT_LE(box.max.y, 120);
    // Moved, never turned: the same extent on every axis.
    EXPECT_NEAR(box.max.x - box.min.x, was.max.x - was.min.x, 1e-9);
    EXPECT_NEAR(box.max.y - box.min.y, was.max.y - was.min.y, 1e-9);
    EXPECT_NEAR(box.max.z - box.min.z, was.max.z - was.min.z, 1e-9);
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GE(Gap(box, Moved(boxes[j], (*offsets)[j])), 5 - 1e-9) << i << " and " << j;
    }
  }
}

TEST(LayOutOnBed, RefusesWhatDoesNotFit) {
  EXPECT_FALSE(LayOutOnBed({Block({0, 0, 1}, {201, 10, 2})}, 5, {200, 200}));
  EXPECT_FALSE(LayOutOnBed({Block({0, 0, 1}, {10, 201, 2})}, 5, {200, 200}));
  // Four 100 by 100 blocks fill a 200 by 200 bed only without spacing.
  const std::vector<Box> four(4, Block({0, 0, 0}, {100, 100, 5}));
  EXPECT_TRUE(LayOutOnBed(four, 0, {200, 200}));
  EXPECT_FALSE(LayOutOnBed(four, 1, {200, 200}));
}

}  // namespace

}  // namespace mesh
