// Checks that an STL file is one printable solid or a set of them:
//
//   stl_check FILE [--parts N] [--volume V --tolerance T]
//
// Always: every edge is shared by exactly two facets, and the two run along it in opposite
// directions. With --parts: the facets form N groups joined through shared edges. With
// --volume: the enclosed volume is V within the relative tolerance T (0.001 is 0.1 %).
// Prints what it found; exit status 0 when every check holds, 1 when one fails, 2 when the
// file cannot be read or the command line is wrong.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/render/stl_mesh.h"

namespace {

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: stl_check FILE [--parts N] [--volume V --tolerance T]\n");
  std::exit(2);
}

double Number(const char* text) {
  char* end;
  double value = std::strtod(text, &end);
  if (*text == '\0' || *end != '\0') Usage();
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Usage();
  const char* path = argv[1];
  int parts = -1;
  double volume = NAN, tolerance = NAN;
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) Usage();
    if (std::strcmp(argv[i], "--parts") == 0) {
      parts = static_cast<int>(Number(argv[i + 1]));
    } else if (std::strcmp(argv[i], "--volume") == 0) {
      volume = Number(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--tolerance") == 0) {
      tolerance = Number(argv[i + 1]);
    } else {
      Usage();
    }
  }
  if (std::isnan(volume) != std::isnan(tolerance)) Usage();

  StlMesh mesh;
  std::string error;
  if (!ReadStlFile(path, mesh, error)) {
    std::printf("%s: %s\n", path, error.c_str());
    return 2;
  }
  StlReport report = CheckStlMesh(mesh);
  std::printf("%s: %zu facets, %zu points, %d parts, volume %.9g\n", path, mesh.facets.size(),
              mesh.points.size(), report.parts, report.volume);
  if (mesh.degenerateFacets > 0) {
    std::printf("  (%lld facets of zero area left out)\n",
                static_cast<long long>(mesh.degenerateFacets));
  }

  bool ok = true;
  auto fail = [&](const std::string& what) {
    std::printf("FAILED: %s\n", what.c_str());
    ok = false;
  };
  if (mesh.facets.empty()) fail("the file holds no facets");
  if (report.badEdges > 0) {
    fail("not closed: " + std::to_string(report.badEdges) +
         " edges are not shared by exactly two facets");
  }
  if (report.misorientedEdges > 0) {
    fail("not consistently oriented: along " + std::to_string(report.misorientedEdges) +
         " edges both facets run the same way");
  }
  for (const std::string& example : report.examples) std::printf("  %s\n", example.c_str());
  if (parts >= 0 && report.parts != parts) {
    fail(std::to_string(report.parts) + " parts, expected " + std::to_string(parts));
  }
  if (!std::isnan(volume)) {
    double deviation = std::fabs(report.volume - volume) / std::fabs(volume);
    if (!(deviation <= tolerance)) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "volume %.9g, expected %.9g: off by %.3g %%, allowed %.3g %%", report.volume,
                    volume, 100 * deviation, 100 * tolerance);
      fail(text);
    } else {
      std::printf("volume within %.3g %% of %.9g (off by %.3g %%)\n", 100 * tolerance, volume,
                  100 * deviation);
    }
  }
  return ok ? 0 : 1;
}
