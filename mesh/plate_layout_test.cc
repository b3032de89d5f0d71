#include "mesh/plate_layout.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace mesh {

namespace {

Box Block(Vec3 min, Vec3 max) { return {min, max}; }

// The box a placement gives, worked out from the box's corners as Place moves the vertices.
Box Placed(const Box& box, const Placement& placement) {
  Mesh corners;
  for (double x : {box.min.x, box.max.x}) {
    for (double y : {box.min.y, box.max.y}) {
      for (double z : {box.min.z, box.max.z}) corners.AddVertex({x, y, z});
    }
  }
  Place(corners, placement);
  return BoundingBox(corners);
}

double Gap(const Box& a, const Box& b) {
  const double dx = std::max({0.0, b.min.x - a.max.x, a.min.x - b.max.x});
  const double dy = std::max({0.0, b.min.y - a.max.y, a.min.y - b.max.y});
  return std::max(dx, dy);
}

// Every box on the bed, standing at z = 0, of its own extent (turned or not), spacing apart.
void ExpectSoundLayout(const std::vector<Box>& boxes, double spacing, Bed bed,
                       const std::vector<Placement>& placements) {
  ASSERT_EQ(placements.size(), boxes.size());
  std::vector<Box> placed;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box box = Placed(boxes[i], placements[i]);
    const Box was = placements[i].turned ? Turned(boxes[i]) : boxes[i];
    EXPECT_EQ(box.min.z, 0);
    EXPECT_GE(box.min.x, -1e-9);
    EXPECT_GE(box.min.y, -1e-9);
    EXPECT_LE(box.max.x, bed.width + 1e-9);
    EXPECT_LE(box.max.y, bed.depth + 1e-9);
    EXPECT_NEAR(box.max.x - box.min.x, was.max.x - was.min.x, 1e-9);
    EXPECT_NEAR(box.max.y - box.min.y, was.max.y - was.min.y, 1e-9);
    EXPECT_NEAR(box.max.z - box.min.z, was.max.z - was.min.z, 1e-9);
    for (size_t j = 0; j < placed.size(); ++j) {
      EXPECT_GE(Gap(box, placed[j]), spacing - 1e-9) << i << " and " << j;
    }
    placed.push_back(box);
  }
}

TEST(LayOutOnBed, SolidsApartOnTheBedStandingAtZero) {
  std::vector<Box> boxes;
  for (int i = 0; i < 20; ++i) {
    const double w = 5 + (i * 7) % 23, d = 4 + (i * 11) % 17;
    boxes.push_back(
        Block({-100.0 + i, 50.0 - i, -3.0 + i}, {-100.0 + i + w, 50.0 - i + d, 2.0 + i}));
  }
  for (Bed bed : {Bed{120, 120}, Bed{60, 200}, Bed{250, 40}}) {
    const auto placements = LayOutOnBed(boxes, 5, bed);
    ASSERT_TRUE(placements) << bed.width << " by " << bed.depth;
    ExpectSoundLayout(boxes, 5, bed, *placements);
  }
}

TEST(LayOutOnBed, TurnsOnlyWhereThatHelps) {
  // Square blocks are never turned; neither is a set that fits best as it is.
  const std::vector<Box> squares(6, Block({0, 0, 0}, {10, 10, 5}));
  const std::vector<Box> bars(3, Block({0, 0, 0}, {100, 10, 5}));
  for (const std::vector<Box>& set : {squares, bars}) {
    const auto placements = LayOutOnBed(set, 5, {200, 200});
    ASSERT_TRUE(placements);
    for (const Placement& p : *placements) EXPECT_FALSE(p.turned);
  }
}

// Sets that fit only with some of their solids turned: each was refused by a layout that
// never turns.
TEST(LayOutOnBed, FitsSetsThatNeedTurning) {
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    Bed bed;
  };
  const Box bar = Block({0, 0, 0}, {100, 20, 5}), post = Block({0, 0, 0}, {20, 100, 5});
  const Case cases[] = {
      {"a bar longer than the bed is wide", {bar}, {60, 120}},
      {"a post deeper than the bed", {post}, {120, 60}},
      {"bars and posts mixed, on a narrow bed", {bar, post, bar, post}, {50, 260}},
      {"three bars side by side", std::vector<Box>(3, bar), {70, 120}},
  };
  for (const Case& c : cases) {
    const auto placements = LayOutOnBed(c.boxes, 5, c.bed);
    ASSERT_TRUE(placements) << c.name;
    EXPECT_TRUE(std::any_of(placements->begin(), placements->end(), [](const Placement& p) {
      return p.turned;
    })) << c.name;
    ExpectSoundLayout(c.boxes, 5, c.bed, *placements);
  }
}

// In rows from the deepest box to the shallowest, the whole layout centred on the bed. The
// bed is too shallow for the boxes turned, so they stay as they are.
TEST(LayOutOnBed, DeepestFirstAndCentred) {
  const std::vector<Box> boxes = {Block({0, 0, 0}, {40, 10, 1}), Block({0, 0, 0}, {40, 30, 1}),
                                  Block({0, 0, 0}, {40, 20, 1})};
  const auto placements = LayOutOnBed(boxes, 5, {200, 35});
  ASSERT_TRUE(placements);
  const Box deep = Placed(boxes[1], (*placements)[1]), middle = Placed(boxes[2], (*placements)[2]),
            shallow = Placed(boxes[0], (*placements)[0]);
  EXPECT_LT(deep.max.x, middle.min.x);
  EXPECT_LT(middle.max.x, shallow.min.x);
  // 130 mm of row on a bed of 200, 30 mm deep on 35: the margins are equal on either side.
  EXPECT_NEAR(deep.min.x, 35, 1e-9);
  EXPECT_NEAR(shallow.max.x, 165, 1e-9);
  EXPECT_NEAR(deep.min.y, 2.5, 1e-9);
  EXPECT_NEAR(deep.max.y, 32.5, 1e-9);
}

TEST(LayOutOnBed, RefusesWhatDoesNotFit) {
  EXPECT_FALSE(LayOutOnBed({Block({0, 0, 1}, {201, 10, 2})}, 5, {200, 200}));
  EXPECT_FALSE(LayOutOnBed({Block({0, 0, 1}, {10, 201, 2})}, 5, {200, 200}));
  // Four 100 by 100 blocks fill a 200 by 200 bed only without spacing.
  const std::vector<Box> four(4, Block({0, 0, 0}, {100, 100, 5}));
  EXPECT_TRUE(LayOutOnBed(four, 0, {200, 200}));
  EXPECT_FALSE(LayOutOnBed(four, 1, {200, 200}));
}

// The bed that a refusal names is enough: the same set fits on it, and a millimetre less on
// either side does not.
TEST(BedNeeded, IsEnoughAndNoLarger) {
  struct Case {
    std::vector<Box> boxes;
    double spacing;
    Bed bed;
  };
  std::vector<Box> many;
  for (int i = 0; i < 40; ++i) {
    many.push_back(Block({0, 0, 0}, {10.0 + (i * 13) % 31, 8.0 + (i * 7) % 19, 4}));
  }
  const Case cases[] = {
      {{Block({0, 0, 1}, {201, 10, 2})}, 5, {200, 200}},
      {std::vector<Box>(4, Block({0, 0, 0}, {100, 100, 5})), 1, {200, 200}},
      {many, 5, {60, 60}},
      {many, 2.5, {300, 20}},
      {std::vector<Box>(12, Block({0, 0, 0}, {29.8, 29.8, 8.8})), 5, {20, 20}},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(LayOutOnBed(c.boxes, c.spacing, c.bed));
    const Bed needed = BedNeeded(c.boxes, c.spacing, c.bed);
    EXPECT_EQ(needed.width, std::ceil(needed.width));
    EXPECT_EQ(needed.depth, std::ceil(needed.depth));
    const auto placements = LayOutOnBed(c.boxes, c.spacing, needed);
    ASSERT_TRUE(placements) << needed.width << " by " << needed.depth;
    ExpectSoundLayout(c.boxes, c.spacing, needed, *placements);
    EXPECT_FALSE(LayOutOnBed(c.boxes, c.spacing, {needed.width - 1, needed.depth}));
    EXPECT_FALSE(LayOutOnBed(c.boxes, c.spacing, {needed.width, needed.depth - 1}));
  }
}

}  // namespace

}  // namespace mesh
