/*
 * Tests the mesh checks on cubes of side 2, first sound and then damaged in one way at a time, so
 * that each fault is seen to be reported. The intersection tests place a second cube or move one
 * vertex.
 */
#include "testsupport/mesh_check.h"

#include <gtest/gtest.h>

namespace testsupport {

using mesh::Mesh;
using mesh::Triangle;
using mesh::Vec3;

namespace {

// A cube of side 2 from `at`.
Mesh Cube(Vec3 at = {0, 0, 0}) { return CubeMesh(at, 2); }

TEST(CheckMesh, SoundCube) {
  const Mesh cube = Cube();
  const MeshReport report = CheckMesh(cube);
  EXPECT_TRUE(report.closed) << report.faults;
  EXPECT_DOUBLE_EQ(report.volume, 8);
  EXPECT_EQ(report.euler, 2);
  EXPECT_EQ(report.components, 1);
  EXPECT_EQ(SolidFaults(cube), "");
}

TEST(CheckMesh, EachFaultForItsOwnReason) {
  Mesh turned = Cube();
  // Reversing one triangle makes its sides run the same way as its neighbours' sides, twice one
  // way and never back.
  std::swap(turned.triangles[0][1], turned.triangles[0][2]);
  EXPECT_FALSE(CheckMesh(turned).closed);

  Mesh open = Cube();
  open.triangles.pop_back();
  EXPECT_NE(CheckMesh(open).faults.find("runs 1 times one way and 0 times the other"),
            std::string::npos);

  Mesh inside = Cube();
  // With all triangles reversed the edges still pair up, so only the volume, now -8, gives it
  // away.
  for (Triangle& t : inside.triangles) std::swap(t[1], t[2]);
  EXPECT_TRUE(CheckMesh(inside).closed);
  EXPECT_NE(SolidFaults(inside).find("not positive"), std::string::npos);

  Mesh two = Cube();
  two.Append(Cube({5, 0, 0}));
  EXPECT_EQ(CheckMesh(two).components, 2);
  EXPECT_NE(SolidFaults(two).find("2 parts"), std::string::npos);
}

TEST(SelfIntersections, CrossingAndTouchingParts) {
  // Two cubes that overlap, and two that touch along a face: both meet themselves.
  for (Vec3 offset : {Vec3{1, 1, 1}, Vec3{2, 0, 0}, Vec3{2, 2, 2}}) {
    // The last offset makes the cubes touch at the single point (2, 2, 2).
    Mesh two = Cube();
    two.Append(Cube(offset));
    EXPECT_NE(SelfIntersections(two), "") << offset.x << offset.y << offset.z;
  }
  Mesh apart = Cube();
  apart.Append(Cube({2.001, 0, 0}));
  EXPECT_EQ(SelfIntersections(apart), "");
  // A vertex pushed through the opposite face folds the surface.
  Mesh folded = Cube();
  // Vertex 7 was the corner (2, 2, 2) and now lies below the bottom face. The top's triangles
  // follow it through the bottom, with which they share no vertex, so the pair is compared.
  folded.vertices[7] = {1, 1, -1};
  EXPECT_NE(SelfIntersections(folded), "");
}

}  // namespace

}  // namespace testsupport
