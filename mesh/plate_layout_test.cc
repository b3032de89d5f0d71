#include "mesh/plate_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A box-shaped mesh (just its corners matter to the layout) from min to max.
NamedMesh Block(Vec3 min, Vec3 max) {
  NamedMesh named{"b", {}};
  named.mesh.AddVertex(min);
  named.mesh.AddVertex(max);
  return named;
}

double Gap(const Box& a, const Box& b) {
  const double dx = std::max({0.0, b.min.x - a.max.x, a.min.x - b.max.x});
  const double dy = std::max({0.0, b.min.y - a.max.y, a.min.y - b.max.y});
  return std::max(dx, dy);
}

TEST(LayOutOnBed, PiecesApartOnTheBedStandingAtZeroInTheirOrientation) {
  std::vector<NamedMesh> meshes;
  for (int i = 0; i < 20; ++i) {
    const double w = 5 + (i * 7) % 23, d = 4 + (i * 11) % 17;
    meshes.push_back(Block({-100.0 + i, 50.0 - i, -3.0 + i}, {-100.0 + i + w, 50.0 - i + d, 2.0 + i}));
  }
  std::vector<NamedMesh> before = meshes;
  ASSERT_TRUE(LayOutOnBed(meshes, 5, {120, 120}));
  for (size_t i = 0; i < meshes.size(); ++i) {
    const Box box = BoundingBox(meshes[i].mesh), was = BoundingBox(before[i].mesh);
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
      EXPECT_GE(Gap(box, BoundingBox(meshes[j].mesh)), 5 - 1e-9) << i << " and " << j;
    }
  }
}

TEST(LayOutOnBed, RefusesWhatDoesNotFitAndMovesNothing) {
  std::vector<NamedMesh> wide = {Block({0, 0, 1}, {201, 10, 2})};
  EXPECT_FALSE(LayOutOnBed(wide, 5, {200, 200}));
  EXPECT_EQ(BoundingBox(wide[0].mesh).min.z, 1);
  // Four 100 by 100 blocks fill a 200 by 200 bed only without spacing.
  std::vector<NamedMesh> four(4, Block({0, 0, 0}, {100, 100, 5}));
  EXPECT_TRUE(LayOutOnBed(four, 0, {200, 200}));
  std::vector<NamedMesh> spaced(4, Block({0, 0, 0}, {100, 100, 5}));
  EXPECT_FALSE(LayOutOnBed(spaced, 1, {200, 200}));
}

}  // namespace
