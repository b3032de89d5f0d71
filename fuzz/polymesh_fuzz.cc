// polymesh's solids from an arbitrary input file: the file read as each command reads it
// (pieces, diamond with both cell kinds, board, tray), and every solid it makes built. A run
// either ends with a message and status 1, or every solid is a sound mesh: closed and
// edge-manifold, facing outwards, in one part.
#include "fuzz/program_run.h"
#include "polymesh/polymesh.h"
#include "testsupport/mesh_check.h"

using mesh::Mesh;
using mesh::SolidList;
using polymesh::ModelSolids;
using polymesh::PolymeshOptions;
using testsupport::CheckMesh;
using testsupport::MeshReport;

namespace {

// Checking costs more than building; the largest meshes are only built.
constexpr size_t MaxCheckedTriangles = 200000;

void CheckSolid(const Mesh& mesh) {
  FUZZ_CHECK(!mesh.triangles.empty());
  if (mesh.triangles.size() > MaxCheckedTriangles) return;
  const MeshReport report = CheckMesh(mesh);
  FUZZ_CHECK(report.closed && report.volume > 0 && report.components == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile("input.txt", {data, size});
  struct Command {
    const char* name;
    int files;
    bool smooth;
  };
  for (const Command& command :
       {Command{"pieces", 1, false}, Command{"diamond", 2, false}, Command{"diamond", 2, true},
        Command{"board", 1, false}, Command{"tray", 1, false}}) {
    PolymeshOptions options;
    options.command = command.name;
    options.files.assign(static_cast<size_t>(command.files), path);
    options.smooth = command.smooth;
    options.segments = 8;  // few facets: more inputs a second, the same constructions
    const CallEnd end = Capture([&] {
      const SolidList solids = ModelSolids(options);
      for (size_t i = 0; i < solids.count; ++i) CheckSolid(solids.make(i).mesh);
    });
    if (!end.returned) FUZZ_CHECK(end.status == 1 && !end.output.empty());
  }
  return 0;
}
