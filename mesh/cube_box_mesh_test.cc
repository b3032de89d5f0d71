#include "mesh/cube_box_mesh.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/mesh_check.h"

namespace mesh {

namespace {

using testsupport::CheckMesh;
using testsupport::SolidFaults;

// Sound solids of the volumes the sizes give, for boxes of several shapes.
TEST(BuildCubeBox, BoxAndLidAreSoundWithTheirVolumes) {
  const CubeBoxSize sizes[] = {
      {45, 45, 45, 2, 1.5, 0.3}, {40, 20, 10, 1.2, 1, 0.5}, {30, 30, 60, 3, 2, 0.05}};
  for (const CubeBoxSize& s : sizes) {
    const Mesh box = BuildCubeBox(s), lid = BuildCubeBoxLid(s);
    EXPECT_EQ(SolidFaults(box), "");
    EXPECT_EQ(SolidFaults(lid), "");
    const double w = s.width + 2 * s.gap, d = s.depth + 2 * s.gap;
    const double outerW = w + 2 * s.wall, outerD = d + 2 * s.wall;
    const double height = s.floor + s.height + s.gap + LidRimHeight;
    const double boxVolume = outerW * outerD * height - w * d * (height - s.floor);
    EXPECT_NEAR(CheckMesh(box).volume, boxVolume, 1e-9 * boxVolume);
    // The rim's outside is the cavity less the gap on every side, its inside TrayWall less.
    const double rim = (w - 2 * s.gap) * (d - 2 * s.gap) -
                       (w - 2 * s.gap - 2 * s.wall) * (d - 2 * s.gap - 2 * s.wall);
    const double lidVolume = outerW * outerD * s.floor + rim * LidRimHeight;
    EXPECT_NEAR(CheckMesh(lid).volume, lidVolume, 1e-9 * lidVolume);
  }
}

// Closed, the lid lies on the walls, and its rim hangs into the cavity above the region's
// box and the gap over it, the gap from every wall.
TEST(CloseLid, TheRimFitsInsideTheTop) {
  const CubeBoxSize s{45, 30, 20, 2, 1.5, 0.3};
  Mesh lid = BuildCubeBoxLid(s);
  CloseLid(lid, s);
  const Box closed = BoundingBox(lid), box = BoundingBox(BuildCubeBox(s));
  EXPECT_EQ(closed.min.x, box.min.x);
  EXPECT_EQ(closed.max.y, box.max.y);
  EXPECT_NEAR(closed.max.z, box.max.z + s.floor, 1e-12);
  double rimLow = closed.max.z, rimX0 = closed.max.x, rimX1 = closed.min.x;
  double rimY0 = closed.max.y, rimY1 = closed.min.y;
  for (const Vec3& v : lid.vertices) {
    if (v.z >= box.max.z) continue;
    rimLow = std::min(rimLow, v.z);
    rimX0 = std::min(rimX0, v.x), rimX1 = std::max(rimX1, v.x);
    rimY0 = std::min(rimY0, v.y), rimY1 = std::max(rimY1, v.y);
  }
  EXPECT_NEAR(rimLow, s.floor + s.height + s.gap, 1e-12);
  EXPECT_NEAR(rimX0, s.wall + s.gap, 1e-12);
  EXPECT_NEAR(rimX1, box.max.x - s.wall - s.gap, 1e-12);
  EXPECT_NEAR(rimY0, s.wall + s.gap, 1e-12);
  EXPECT_NEAR(rimY1, box.max.y - s.wall - s.gap, 1e-12);
}

TEST(CubeBoxFault, SizesWithoutABox) {
  std::string why;
  EXPECT_FALSE(CubeBoxFault({45, 45, 45, 2, 1.5, 0.3}, &why));
  EXPECT_TRUE(CubeBoxFault({45, 45, 45, 0, 1.5, 0.3}, &why));
  EXPECT_TRUE(CubeBoxFault({45, 45, 45, 2, 1.5, 0}, &why));
  EXPECT_TRUE(CubeBoxFault({4, 45, 45, 2, 1.5, 0.3}, &why));
  EXPECT_NE(why.find("TrayWall must be under half"), std::string::npos) << why;
}

}  // namespace

}  // namespace mesh
