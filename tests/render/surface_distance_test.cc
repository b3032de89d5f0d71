#include "tests/render/surface_distance.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/mesh_check.h"

using mesh::BoundingBox;
using mesh::Mesh;
using mesh::Triangle;
using mesh::Vec3;
using testsupport::CubeMesh;

namespace {

// A unit cube from `at`.
Mesh Cube(Vec3 at = {0, 0, 0}) { return CubeMesh(at, 1); }

const Sampling BySpacing{Sampling::Spacing, 0.05};
const Sampling ByCount{Sampling::Count, 2000};

TEST(PointTriangleDistance, EachRegion) {
  const Vec3 a{0, 0, 0}, b{2, 0, 0}, c{0, 2, 0};
  EXPECT_DOUBLE_EQ(PointTriangleDistance({0.5, 0.5, 3}, a, b, c), 3);           // above the inside
  EXPECT_DOUBLE_EQ(PointTriangleDistance({-3, -4, 0}, a, b, c), 5);             // past corner a
  EXPECT_DOUBLE_EQ(PointTriangleDistance({5, 0, 4}, a, b, c), 5);               // past corner b
  EXPECT_DOUBLE_EQ(PointTriangleDistance({0, 6, 3}, a, b, c), 5);               // past corner c
  EXPECT_DOUBLE_EQ(PointTriangleDistance({1, -3, 4}, a, b, c), 5);              // beside side ab
  EXPECT_DOUBLE_EQ(PointTriangleDistance({-3, 1, -4}, a, b, c), 5);             // beside side ac
  EXPECT_DOUBLE_EQ(PointTriangleDistance({2, 2, 0}, a, b, c), std::sqrt(2.0));  // beside bc
}

TEST(HausdorffDistance, CubeAgainstItselfIsZero) {
  const Mesh cube = Cube();
  EXPECT_LE(HausdorffDistance(cube, cube, BySpacing), 1e-15);
  EXPECT_LE(HausdorffDistance(cube, cube, ByCount), 1e-15);
}

TEST(HausdorffDistance, CubesOffsetByATenth) {
  // The faces at x = 0 and x = 1.1 stand 0.1 off the other cube; no point lies farther.
  const Mesh a = Cube(), b = Cube({0.1, 0, 0});
  for (const Sampling& sampling : {BySpacing, ByCount}) {
    EXPECT_NEAR(HausdorffDistance(a, b, sampling), 0.1, 1e-12);
    EXPECT_NEAR(OneSidedDistance(a, b, sampling), 0.1, 1e-12);
    EXPECT_NEAR(OneSidedDistance(b, a, sampling), 0.1, 1e-12);
  }
}

TEST(HausdorffDistance, OneSidedFromAPartOfTheSurface) {
  // The cube's bottom lies on the cube; the cube's top lies 1 above the bottom.
  const Mesh cube = Cube();
  Mesh bottom;
  bottom.vertices = cube.vertices;
  bottom.AddQuad(0, 2, 3, 1);
  EXPECT_LE(OneSidedDistance(bottom, cube, BySpacing), 1e-15);
  EXPECT_NEAR(OneSidedDistance(cube, bottom, BySpacing), 1, 1e-12);
  EXPECT_NEAR(HausdorffDistance(bottom, cube, BySpacing), 1, 1e-12);
}

TEST(SurfaceGrid, FarPointsBeyondTheCubesAroundThem) {
  // Cubes of 0.1: the surface 5 away lies in none of the cubes next to the point's.
  const Mesh cube = Cube();
  const SurfaceGrid grid(cube, 0.1);
  EXPECT_DOUBLE_EQ(grid.Distance({0.5, 0.5, 6}), 5);
  EXPECT_NEAR(grid.Distance({0.5, 0.5, 0.95}), 0.05, 1e-15);
  EXPECT_DOUBLE_EQ(grid.Distance({0.5, 0.5, 0.5}), 0.5);  // the middle, farthest inside
  EXPECT_NEAR(HausdorffDistance(cube, Cube({0, 0, 5}), BySpacing), 5, 1e-12);
}

TEST(Parts, TwoCubesApartAndOneTouchingAtACorner) {
  Mesh two = Cube();
  two.Append(Cube({3, 0, 0}));
  const std::vector<Mesh> parts = Parts(two);
  ASSERT_EQ(parts.size(), 2u);
  for (const Mesh& part : parts) {
    EXPECT_EQ(part.vertices.size(), 8u);
    EXPECT_EQ(part.triangles.size(), 12u);
  }
  EXPECT_EQ(BoundingBox(parts[1]).min.x, 3);
  EXPECT_LE(HausdorffDistance(parts[1], Cube({3, 0, 0}), BySpacing), 1e-15);

  // Read from STL, a shared corner is one point: the cubes are one part.
  StlMesh stl;
  std::string error;
  std::string text = "solid two\n";
  for (const Mesh& cube : {Cube(), Cube({1, 1, 1})}) {
    for (const Triangle& t : cube.triangles) {
      text += "facet normal 0 0 0\nouter loop\n";
      for (uint32_t k : t) {
        const Vec3 v = cube.vertices[k];
        text += "vertex " + std::to_string(v.x) + " " + std::to_string(v.y) + " " +
                std::to_string(v.z) + "\n";
      }
      text += "endloop\nendfacet\n";
    }
  }
  text += "endsolid two\n";
  ASSERT_TRUE(ParseStl(text, stl, error)) << error;
  const Mesh read = MeshOfStl(stl);
  EXPECT_EQ(read.vertices.size(), 15u);
  EXPECT_EQ(read.triangles.size(), 24u);
  EXPECT_EQ(Parts(read).size(), 1u);
}

}  // namespace
