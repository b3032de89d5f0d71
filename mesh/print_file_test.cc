/*
 * Writes small sets of tetrahedra through WritePrintFile and checks what is then on disk: content
 * read back per format, and how the target is replaced. Each test works in a directory of its own,
 * whose entry count shows whether a temporary was left beside the target. Properties common to
 * both formats run once per extension, and the extension also selects the format through
 * PrintFormatOf.
 */
#include "mesh/print_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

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

// A right-angled corner at the origin with legs of the given size, so its volume is size cubed
// over 6. The four faces are wound to face outward, which the volume and normal checks rely on.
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

// The second solid spans x from 5 to 7.5 and the first 0 to 1, so they share no vertex and read
// back as two components.
const std::vector<NamedMesh> TwoMeshes = {{"A", Tetrahedron(1)},
                                          {"7", Moved(Tetrahedron(2.5), {5, 0, 0})}};
const SolidList Two{2, [](size_t i) { return TwoMeshes[i]; }};

class PrintFileTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's directory; the
  // removal clears what an earlier process with the same id may have left.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("print_file_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Counts direct entries only, directories included, so a target that is itself a directory
  // counts as one whatever it holds.
  size_t FilesInDir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST(PrintFormatOf, ByExtensionInAnyCase) {
  EXPECT_EQ(PrintFormatOf("a.stl"), PrintFormat::Stl);
  // Only the end of the path decides, not a directory's extension.
  EXPECT_EQ(PrintFormatOf("dir.3mf/a.STL"), PrintFormat::Stl);
  EXPECT_EQ(PrintFormatOf("a.3MF"), PrintFormat::ThreeMf);
  EXPECT_EQ(PrintFormatOf("a.obj"), std::nullopt);
  EXPECT_EQ(PrintFormatOf("stl"), std::nullopt);
  EXPECT_EQ(PrintFormatOf(".stl"), PrintFormat::Stl);
  // As long as the extension it is compared with, so the characters must reject it, not the length
  // check.
  EXPECT_EQ(PrintFormatOf("a.3m"), std::nullopt);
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
  // Volumes add up: (1 + 15.625) / 6, about 2.771.
  EXPECT_NEAR(report.volume, (1 + 2.5 * 2.5 * 2.5) / 6, 1e-6);
  // Every normal is of unit length and points out of its triangle's front, also on the larger
  // tetrahedron, whose cross products are not of unit length; the first, of triangle (0, 2, 1)
  // of the bottom face, points down.
  std::ifstream file(Path("set.stl"), std::ios::binary);
  // A binary STL starts with an 80-byte header and a 4-byte triangle count.
  file.seekg(84);
  for (size_t i = 0; i < 8; ++i) {
    float f[12];
    file.read(reinterpret_cast<char*>(f), sizeof f);
    // Each record is twelve floats, 48 bytes, and a 2-byte attribute field, which is skipped to
    // reach the next one.
    file.seekg(2, std::ios::cur);
    const Vec3 n{f[0], f[1], f[2]}, a{f[3], f[4], f[5]}, b{f[6], f[7], f[8]}, c{f[9], f[10], f[11]};
    const Vec3 u = b - a, w = c - a;
    const Vec3 cross{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1, 1e-6) << i;
    EXPECT_GT(n.x * cross.x + n.y * cross.y + n.z * cross.z, 0) << i;
    if (i == 0) {
      EXPECT_EQ(n.z, -1);
    }
  }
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
    EXPECT_EQ(WritePrintFile(Path("missing/set.stl"), format, Two),
              Path("missing/set.stl") + " cannot be written: No such file or directory");
    // Clears the directory so that the next format starts from the same state and the count of one
    // holds again.
    fs::remove_all(dir_ / "out");
  }
}

TEST_F(PrintFileTest, ReplacesAnOldFileWhole) {
  // Far longer than the 484 bytes that replace it, so any old tail left behind would show in the
  // size.
  std::ofstream(Path("set.stl")) << std::string(100000, 'x');
  ASSERT_EQ(WritePrintFile(Path("set.stl"), PrintFormat::Stl, Two), "");
  EXPECT_EQ(fs::file_size(Path("set.stl")), 84u + 8 * 50);
  EXPECT_EQ(FilesInDir(), 1u);
}

// Both formats, for the properties of the file written rather than of its content.
class PrintFileEachFormat : public PrintFileTest,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  // Dereferences without a check, so every parameter of the suite must be an extension that
  // PrintFormatOf knows.
  PrintFormat Format() const { return *PrintFormatOf(GetParam()); }
  // A name of `size` bytes with the format's extension.
  std::string NameOfSize(size_t size) const { return std::string(size - 4, 'n') + GetParam(); }
};

TEST_P(PrintFileEachFormat, AnyNameTheFolderTakesCanBeWritten) {
  // 255 bytes is the usual limit for one file name, so a temporary named by adding to the target's
  // name would not fit there; 5 is a single letter and the extension.
  for (size_t size : {255u, 244u, 5u}) {
    const std::string path = Path(NameOfSize(size).c_str());
    EXPECT_EQ(WritePrintFile(path, Format(), Two), "") << size;
    EXPECT_TRUE(fs::is_regular_file(path)) << size;
    EXPECT_EQ(FilesInDir(), 1u) << size;
    fs::remove(path);
  }
}

TEST_P(PrintFileEachFormat, AnOldFileKeepsItsModeAndANewOneFollowsTheUmask) {
  const std::string path = Path(NameOfSize(8).c_str());
  const mode_t mask = umask(027);
  ASSERT_EQ(WritePrintFile(path, Format(), Two), "");
  // A mode of 0666 less the mask 027 leaves 0640.
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
  // 0604 grants others a read that the mask would strip, so finding it afterwards shows that the
  // mode came from the old file and not from the umask.
  fs::permissions(path, fs::perms(0604));
  ASSERT_EQ(WritePrintFile(path, Format(), Two), "");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0604));
  // The umask belongs to the whole process, so it is put back for the tests that follow.
  umask(mask);
}

TEST_P(PrintFileEachFormat, ASymbolicLinkIsWrittenThrough) {
  fs::create_directories(dir_ / "sets");
  const std::string target = Path("sets/real") + GetParam();
  std::ofstream(target) << "old";
  fs::permissions(target, fs::perms(0600));
  // A chain of two links, the first one relative.
  fs::create_symlink("sets/real" + std::string(GetParam()), dir_ / "second");
  fs::create_symlink(dir_ / "second", dir_ / "first");
  ASSERT_EQ(WritePrintFile(Path("first"), Format(), Two), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "first"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "second"));
  // More than the 3 bytes of "old", so the new content reached the file at the end of the chain.
  EXPECT_GT(fs::file_size(target), 3u);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
  // A temporary left next to the real file would be a second entry here, where FilesInDir does not
  // look.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "sets"), fs::directory_iterator()), 1);
  // A link to itself is refused, and left as it is.
  fs::create_symlink("loop", dir_ / "loop");
  EXPECT_EQ(WritePrintFile(Path("loop"), Format(), Two),
            Path("loop") + " cannot be written: Too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop"));
}

TEST_P(PrintFileEachFormat, TheSameSolidsGiveTheSameBytes) {
  auto bytes = [&](const std::string& path) {
    EXPECT_EQ(WritePrintFile(path, Format(), Two), "");
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // The two names differ in length, so a file that stored its own name or path would not compare
  // equal.
  const std::string first = bytes(Path(NameOfSize(6).c_str()));
  EXPECT_EQ(bytes(Path(NameOfSize(7).c_str())), first);
  // Keeps two empty reads from passing as equal; the STL alone is 484 bytes.
  EXPECT_GT(first.size(), 400u);
}

// Skips the dot, which a test name may not contain. Tests of this suite defined further down are
// instantiated as well, since the registration is resolved when the tests start.
INSTANTIATE_TEST_SUITE_P(Formats, PrintFileEachFormat, ::testing::Values(".3mf", ".stl"),
                         [](const auto& format) { return std::string(format.param + 1); });

TEST_P(PrintFileEachFormat, RefusesCoordinatesBeyondWhatAPrintFileHolds) {
  const std::string path = Path(NameOfSize(9).c_str());
  std::ofstream(path) << "old";
  for (double far : {10000.001, -2e12, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    // The bad vertex goes into the second solid, so the message has to name F and not simply the
    // first solid.
    std::vector<NamedMesh> solids = {TwoMeshes[0], {"F", Tetrahedron(1)}};
    solids[1].mesh.vertices[2].y = far;
    const SolidList list{2, [&](size_t i) { return solids[i]; }};
    EXPECT_EQ(WritePrintFile(path, Format(), list),
              path +
                  " cannot be written: the solid F reaches beyond 10000 mm from the origin, "
                  "more than a print file holds")
        << far;
    // The one entry is the old file; a refusal leaves no temporary either.
    EXPECT_EQ(FilesInDir(), 1u);
  }
  // At the bound itself, in every direction.
  const SolidList edge{1, [](size_t) {
                         // Legs of 20000 moved by -10000 put every coordinate at exactly -10000 or
                         // 10000.
                         return NamedMesh{"E", Moved(Tetrahedron(20000), {-10000, -10000, -10000})};
                       }};
  EXPECT_EQ(WritePrintFile(path, Format(), edge), "");
}

}  // namespace

}  // namespace mesh
