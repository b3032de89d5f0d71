#include "mesh/openscad_polyhedron.h"

#include <string>

#include <gtest/gtest.h>

#include "testsupport/mesh_check.h"
#include "testsupport/polyhedron_mesh.h"
#include "testsupport/test_support.h"

namespace mesh {

namespace {

// Read back, the polyhedron has the mesh's very points and faces, turned clockwise: the
// volume of its faces as they stand comes out negative, and a coordinate that %g would cut
// to six digits keeps all of its own.
TEST(WriteOpenScadPolyhedron, ReadsBackAsTheSameSolidTurnedForOpenScad) {
  Mesh mesh = testsupport::CubeMesh({12345.675, -0.1, 1.0 / 3}, 2.5);
  const std::string text = testsupport::Captured([&] { WriteOpenScadPolyhedron(mesh); });
  EXPECT_EQ(text.rfind("polyhedron(points=[", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 4), "]);\n");
  const testsupport::PolyhedronMesh read = testsupport::ReadPolyhedron(text, {});
  ASSERT_EQ(read.points.size(), mesh.vertices.size());
  for (size_t i = 0; i < read.points.size(); ++i) {
    EXPECT_EQ(read.points[i][0], mesh.vertices[i].x);
    EXPECT_EQ(read.points[i][1], mesh.vertices[i].y);
    EXPECT_EQ(read.points[i][2], mesh.vertices[i].z);
  }
  EXPECT_TRUE(testsupport::IsClosedAndConsistent(read));
  EXPECT_NEAR(testsupport::SignedVolume(read), -2.5 * 2.5 * 2.5, 1e-6);
}

}  // namespace

}  // namespace mesh
