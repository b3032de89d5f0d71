#include "mesh/print_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testsupport/mesh_check.h"
#include "testsupport/print_file_reader.h"

namespace mesh {

using testsupport::CheckMesh;
using testsupport::MeshReport;
using testsupport::Read3mf;
using testsupport::ReadBinaryStl;
using testsupport::ThreeMfContent;

namespace {

namespace fs = std::filesystem;

Mesh Tetrahedron(double size) {
  Mesh mesh;
  mesh.AddVertex({0, 0, 0});
  mesh.AddVertex({size, 0, 0});
  mesh.AddVertex({0, size, 0});
  mesh.AddVertex({0, 0, size});
  mesh.AddTriangle(0, 2, 1);
  mesh.AddTriangle(0, 1, 3);
  mesh.AddTriangle(0, 3, 2);
  mesh.AddTriangle(1, 2, 3);
  return mesh;
}

Mesh Moved(Mesh mesh, Vec3 offset) {
  mesh.Translate(offset);
  return mesh;
}

const std::vector<NamedMesh> TwoMeshes = {{"A", Tetrahedron(1)},
                                          {"7", Moved(Tetrahedron(2.5), {5, 0, 0})}};
const SolidList Two{2, [](size_t i) { return TwoMeshes[i]; }};

class PrintFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("print_file_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  size_t FilesInDir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST(PrintFormatOf, ByExtensionInAnyCase) {
  EXPECT_EQ(PrintFormatOf("a.stl"), PrintFormat::Stl);
  EXPECT_EQ(PrintFormatOf("dir.3mf/a.STL"), PrintFormat::Stl);
  EXPECT_EQ(PrintFormatOf("a.3MF"), PrintFormat::ThreeMf);
  EXPECT_EQ(PrintFormatOf("a.obj"), std::nullopt);
  EXPECT_EQ(PrintFormatOf("stl"), std::nullopt);
}

TEST_F(PrintFileTest, ThreeMfHoldsOneNamedObjectAndBuildItemPerMesh) {
  ASSERT_EQ(WritePrintFile(Path("set.3mf"), PrintFormat::ThreeMf, Two), "");
  const ThreeMfContent content = Read3mf(Path("set.3mf"));
  EXPECT_EQ(content.unit, "millimeter");
  EXPECT_EQ(content.buildItems, 2);
  ASSERT_EQ(content.meshes.size(), 2u);
  EXPECT_EQ(content.meshes[0].name, "A");
  EXPECT_EQ(content.meshes[1].name, "7");
  for (size_t i = 0; i < 2; ++i) {
    const MeshReport report = CheckMesh(content.meshes[i].mesh);
    EXPECT_TRUE(report.closed) << report.faults;
    EXPECT_NEAR(report.volume, CheckMesh(TwoMeshes[i].mesh).volume, 1e-6);
  }
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(PrintFileTest, StlHoldsEveryTriangleWithItsNormal) {
  ASSERT_EQ(WritePrintFile(Path("set.stl"), PrintFormat::Stl, Two), "");
  const Mesh read = ReadBinaryStl(Path("set.stl"));
  EXPECT_EQ(read.triangles.size(), 8u);
  const MeshReport report = CheckMesh(read);
  EXPECT_TRUE(report.closed) << report.faults;
  EXPECT_EQ(report.components, 2);
  EXPECT_NEAR(report.volume, (1 + 2.5 * 2.5 * 2.5) / 6, 1e-6);
  // The normal of the first triangle (0, 2, 1) of the bottom face points down.
  std::ifstream file(Path("set.stl"), std::ios::binary);
  file.seekg(84);
  float normal[3];
  file.read(reinterpret_cast<char*>(normal), sizeof normal);
  EXPECT_EQ(normal[0], 0);
  EXPECT_EQ(normal[1], 0);
  EXPECT_EQ(normal[2], -1);
}

TEST_F(PrintFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  for (PrintFormat format : {PrintFormat::Stl, PrintFormat::ThreeMf}) {
    // The target is a directory that holds a file: the rename cannot replace it.
    fs::create_directories(dir_ / "out");
    std::ofstream(dir_ / "out" / "keep") << "old";
    EXPECT_NE(WritePrintFile(Path("out"), format, Two), "");
    EXPECT_TRUE(fs::exists(dir_ / "out" / "keep"));
    EXPECT_EQ(FilesInDir(), 1u);
    // A folder that does not exist: nothing to write into.
    EXPECT_NE(WritePrintFile(Path("missing/set.stl"), format, Two).find("cannot create"),
              std::string::npos);
    fs::remove_all(dir_ / "out");
  }
}

TEST_F(PrintFileTest, ReplacesAnOldFileWhole) {
  std::ofstream(Path("set.stl")) << std::string(100000, 'x');
  ASSERT_EQ(WritePrintFile(Path("set.stl"), PrintFormat::Stl, Two), "");
  EXPECT_EQ(fs::file_size(Path("set.stl")), 84u + 8 * 50);
  EXPECT_EQ(FilesInDir(), 1u);
}

}  // namespace

}  // namespace mesh
