/*
 * Checks the 3MF writer by running it on three small tetrahedra and reading the results back. Each
 * test gets its own directory, writes through WriteFile, which opens and closes the descriptor
 * around the writer under test, and then compares what the testsupport readers find. The model
 * text is held against lib3mf's for the same solids, against a second run and against a shorter
 * list, and two failures are provoked for their messages.
 */
#include "mesh/threemf_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fileio/full_write.h"
#include "testsupport/lib3mf_writer.h"
#include "testsupport/print_file_reader.h"

namespace mesh {

namespace {

namespace fs = std::filesystem;

// A tetrahedron with a corner at each of the given points.
NamedMesh Tetrahedron(std::string name, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  NamedMesh solid{std::move(name), {}};
  for (Vec3 v : {a, b, c, d}) solid.mesh.AddVertex(v);
  // The two faces at an edge run along it in opposite directions, which closes the surface: the
  // first face goes from 1 to 0, the second from 0 to 1. Whether the faces look outward depends on
  // the points passed in.
  solid.mesh.AddTriangle(0, 2, 1);
  solid.mesh.AddTriangle(0, 1, 3);
  solid.mesh.AddTriangle(0, 3, 2);
  solid.mesh.AddTriangle(1, 2, 3);
  return solid;
}

// Names that XML escapes and a name beyond ASCII; coordinates of zero, negative zero, below a
// millionth either side of it, fractions that single precision cannot hold, and the largest.
const std::vector<NamedMesh> Solids = {
    Tetrahedron("A&<B>\"'", {0, -0.0, 1e-7}, {-1e-7, 0.5, -0.5}, {1.0 / 3, -2.0 / 3, 0.1},
                {123.456789, 9999.999999, -10000}),
    Tetrahedron("\xc3\xa9t\xc3\xa9", {7, 8, 9}, {-0.000001, 0.000001, 0.0000015}, {1, 0, 0},
                {0, 0, 10000}),
    Tetrahedron("7", {1e-3, 2e-3, 3e-3}, {4.25, 5.125, 6.0625}, {-77.7, -88.8, -99.9}, {3, 3, 3}),
};

// The count is read while the globals are initialized, so Solids has to stay defined above this.
const SolidList List{Solids.size(), [](size_t i) { return Solids[i]; }};

class ThreeMfFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("threemf_file_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Writes the file at path with write(fd); returns what write returned.
  template <typename Write>
  std::string WriteFile(const std::string& path, Write write) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // ASSERT_GE needs a function that returns void, so after a failed open the test goes on and
    // write gets -1.
    EXPECT_GE(fd, 0);
    std::string result = write(fd);
    close(fd);
    return result;
  }
  std::string WriteOurs(const std::string& path, const SolidList& solids) {
    return WriteFile(path, [&](int fd) {
      return Write3mf(
          [fd](const void* data, size_t size) { return fileio::WriteFully(fd, data, size); },
          solids);
    });
  }
  fs::path dir_;
};

TEST_F(ThreeMfFileTest, TheModelIsLib3mfsOwnTextAndReadsBackTheSame) {
  ASSERT_EQ(WriteOurs(Path("ours.3mf"), List), "");
  ASSERT_EQ(WriteFile(Path("lib3mf.3mf"),
                      [](int fd) { return testsupport::Write3mfWithLib3mf(fd, List); }),
            "");
  const std::string ours = testsupport::Read3mfModelText(Path("ours.3mf"));
  // The unpacked text is compared rather than the two files, so the packages may differ in how
  // they are packed.
  EXPECT_EQ(ours, testsupport::Read3mfModelText(Path("lib3mf.3mf")));
  EXPECT_NE(ours.find("name=\"A&amp;&lt;B&gt;&quot;&apos;\""), std::string::npos);

  const testsupport::ThreeMfContent read = testsupport::Read3mf(Path("ours.3mf"));
  EXPECT_EQ(read.unit, "millimeter");
  EXPECT_EQ(read.buildItems, 3);
  // Stops the test on a wrong count, since the loop indexes the meshes read by the positions in
  // Solids.
  ASSERT_EQ(read.meshes.size(), Solids.size());
  for (size_t i = 0; i < Solids.size(); ++i) {
    EXPECT_EQ(read.meshes[i].name, Solids[i].name);
    EXPECT_EQ(read.meshes[i].mesh.triangles, Solids[i].mesh.triangles);
    for (size_t k = 0; k < 4; ++k) {
      const Vec3 u = read.meshes[i].mesh.vertices[k], v = Solids[i].mesh.vertices[k];
      // Cutting to whole millionths loses up to 1e-6, and single precision adds an error that
      // grows with the value: at 10000 the bound is 1e-6 + 1e-3 = 0.001001.
      EXPECT_NEAR(u.x, v.x, 1e-6 + 1e-7 * std::abs(v.x)) << i << " " << k;
      EXPECT_NEAR(u.y, v.y, 1e-6 + 1e-7 * std::abs(v.y)) << i << " " << k;
      EXPECT_NEAR(u.z, v.z, 1e-6 + 1e-7 * std::abs(v.z)) << i << " " << k;
    }
  }
}

TEST_F(ThreeMfFileTest, TheSameSolidsGiveTheSameBytesAndOthersOtherIdentifiers) {
  ASSERT_EQ(WriteOurs(Path("a.3mf"), List), "");
  ASSERT_EQ(WriteOurs(Path("b.3mf"), List), "");
  EXPECT_EQ(testsupport::ReadZipEntries(Path("a.3mf")), testsupport::ReadZipEntries(Path("b.3mf")));
  // The same maker with a smaller count, so solids 0 and 1 keep their index, name and mesh, which
  // are all that their identifiers are made from.
  const SolidList two{2, List.make};
  ASSERT_EQ(WriteOurs(Path("two.3mf"), two), "");
  const std::string all = testsupport::Read3mfModelText(Path("a.3mf"));
  const std::string first = testsupport::Read3mfModelText(Path("two.3mf"));
  // The first objects are the same, the build is another.
  const size_t object = all.find("<object id=\"1\""), build = all.find("<build ");
  // Offsets found in one text serve for both, as everything up to the end of the first object
  // should be equal.
  EXPECT_EQ(first.substr(object, all.find("</object>") - object),
            all.substr(object, all.find("</object>") - object));
  EXPECT_NE(first.substr(first.find("<build ")), all.substr(build));
}

TEST_F(ThreeMfFileTest, FaultsAreReported) {
  const std::vector<NamedMesh> far = {
      Tetrahedron("far", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 10000.001})};
  // Just past the limit, while the corners at exactly 10000 and -10000 in Solids are accepted.
  EXPECT_EQ(WriteOurs(Path("far.3mf"), {1, [&](size_t i) { return far[i]; }}),
            "the solid far reaches beyond 10000 mm from the origin, more than a print file holds");
  // A sink that fails from its first call: its error number has to come through Finish and return
  // as the system's message.
  EXPECT_EQ(Write3mf([](const void*, size_t) { return ENOSPC; }, List), std::strerror(ENOSPC));
}

}  // namespace

}  // namespace mesh
