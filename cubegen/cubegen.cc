#include "cubegen/cubegen.h"

#include <optional>
#include <vector>

#include "cli/command_line.h"
#include "cli/out_of_memory.h"
#include "cubegen/command_line.h"
#include "mesh/cube_mesh.h"
#include "mesh/openscad_arcs.h"
#include "mesh/openscad_polyhedron.h"
#include "pieces/drawn_pieces.h"
#include "pieces/polycube_drawing.h"
#include "textscan/input_text.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace cubegen {

namespace {

// The run once its command line is read: the model of the drawing at path.
int WriteModel(const char* path) {
  // Every solid is made before the model starts: a fault's message, on standard output as
  // piecegen writes its own, is all that the run writes.
  const InputText text = LoadInputTextOrFail(path);
  pieces::PolycubeSet set;
  {
    FailureSubject subject(path);
    set = pieces::ReadPolycubeSet(text);
  }
  if (set.drawing.pieces.empty()) Fail("error: %s has no pieces\n", path);
  if (std::string fault; mesh::CubeMeshFault(set.PolyminoType, set.PolyminoSquareSize, &fault)) {
    Fail("error: %s: %s\n", path, fault.c_str());
  }
  std::vector<mesh::Mesh> solids;
  for (const pieces::PolycubePiece& piece : set.drawing.pieces) {
    solids.push_back(mesh::BuildCubePieceMesh(piece.cubes, set.PolyminoType, set.PolyminoSquareSize,
                                              mesh::DefaultSegments));
  }
  WriteText("// The pieces of a polycube drawing, each a polyhedron where the drawing puts it.\n");
  for (size_t i = 0; i < solids.size(); ++i) {
    const pieces::PolycubePiece& piece = set.drawing.pieces[i];
    WriteText("\n// piece " + pieces::PieceName(piece.character, piece.value) + "\n");
    mesh::WriteOpenScadPolyhedron(solids[i]);
  }
  return FinishedStatus(0);
}

}  // namespace

int RunCubegen(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (const std::optional<int> status = cli::Answer(parsed, "cubegen", CubegenHelp)) {
    return *status;
  }
  const char* path = std::get<Options>(parsed).file.c_str();
  return cli::RunWithinMemory(path, [path] { return WriteModel(path); });
}

}  // namespace cubegen
