// Two 3MF files read back with lib3mf and compared: the same unit, the same mesh objects in
// the same order with the same names, the same vertices (exactly, in single precision) and
// triangles, and as many build items; and their model parts, byte for byte.
//
//   threemf_compare EXPECTED.3mf ACTUAL.3mf
#include <cstdio>
#include <exception>
#include <string>

#include "testsupport/print_file_reader.h"

namespace {

using mesh::Mesh;
using mesh::Vec3;
using testsupport::Read3mf;
using testsupport::ThreeMfContent;

// Whether the meshes are equal; shows the first difference when not.
bool SameMesh(const Mesh& a, const Mesh& b) {
  if (a.vertices.size() != b.vertices.size() || a.triangles.size() != b.triangles.size()) {
    std::printf("%zu vertices and %zu triangles against %zu and %zu\n", a.vertices.size(),
                a.triangles.size(), b.vertices.size(), b.triangles.size());
    return false;
  }
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    const Vec3 u = a.vertices[i], v = b.vertices[i];
    if (u.x != v.x || u.y != v.y || u.z != v.z) {
      std::printf("vertex %zu: %.9g %.9g %.9g against %.9g %.9g %.9g\n", i, u.x, u.y, u.z, v.x, v.y,
                  v.z);
      return false;
    }
  }
  for (size_t i = 0; i < a.triangles.size(); ++i) {
    if (a.triangles[i] != b.triangles[i]) {
      std::printf("triangle %zu differs\n", i);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: threemf_compare EXPECTED.3mf ACTUAL.3mf\n");
    return 2;
  }
  try {
    const ThreeMfContent expected = Read3mf(argv[1]), actual = Read3mf(argv[2]);
    int faults = 0;
    auto fault = [&](const char* what, size_t i) {
      std::printf("FAILED: %s differ (object %zu)\n", what, i);
      ++faults;
    };
    if (expected.unit != actual.unit) fault("the units", 0);
    if (expected.buildItems != actual.buildItems) fault("the build items' counts", 0);
    if (expected.meshes.size() != actual.meshes.size()) {
      fault("the objects' counts", 0);
    } else {
      for (size_t i = 0; i < expected.meshes.size(); ++i) {
        if (expected.meshes[i].name != actual.meshes[i].name) fault("the names", i + 1);
        if (!SameMesh(expected.meshes[i].mesh, actual.meshes[i].mesh)) fault("the meshes", i + 1);
      }
    }
    const std::string expectedText = testsupport::Read3mfModelText(argv[1]),
                      actualText = testsupport::Read3mfModelText(argv[2]);
    if (expectedText != actualText) {
      size_t at = 0;
      while (at < expectedText.size() && at < actualText.size() &&
             expectedText[at] == actualText[at]) {
        ++at;
      }
      std::printf("FAILED: the model texts differ from byte %zu on: %.40s against %.40s\n", at,
                  expectedText.c_str() + at, actualText.c_str() + at);
      ++faults;
    }
    std::printf("%zu objects, unit %s: %s\n", actual.meshes.size(), actual.unit.c_str(),
                faults ? "different" : "the same");
    return faults ? 1 : 0;
  } catch (const std::exception& e) {
    std::printf("FAILED: %s\n", e.what());
    return 1;
  }
}
