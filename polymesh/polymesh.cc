#include "polymesh/polymesh.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "mesh/piece_mesh.h"
#include "pieces/piece_scan.h"
#include "pieces/polymino_settings.h"
#include "textscan/input_text.h"
#include "textscan/object2d.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace {

// A piece is named after its drawing character; a blank or a byte that cannot be shown
// stands for its value instead.
std::string PieceName(uint8_t character, int8_t value) {
  if (character > ' ' && character < 0x7f) return std::string(1, static_cast<char>(character));
  return std::to_string(value);
}

std::vector<NamedMesh> PieceSolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  const PolyminoSettings settings = ReadPolyminoSettings(text);
  std::array<int8_t, MaxObjectCells> cells{};
  std::array<uint8_t, MaxObjectCells> chars{};
  ReadDrawingOrFail(text, cells, chars.data());
  const int32_t width = Object2DWidth;
  std::vector<NamedMesh> solids;
  for (const Piece& piece : FindPieces(cells.data(), width, Object2DHeight,
                                       settings.PolyminoSquareSize)) {
    const DrawingCell first = piece.cells.front();
    solids.push_back({PieceName(chars[first.row * width + first.column], piece.value),
                      BuildPieceMesh(piece.outline, settings, options.segments)});
  }
  if (solids.empty()) Fail("error: %s has no pieces\n", path);
  return solids;
}

[[noreturn]] void UsageFailure(const std::string& message) {
  std::fprintf(stderr, "polymesh: %s (polymesh --help shows the usage)\n", message.c_str());
  std::exit(2);
}

}  // namespace

std::vector<NamedMesh> BuildSolids(const PolymeshOptions& options) {
  return PieceSolids(options);
}

void RunPolymesh(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
  if (const auto* error = std::get_if<UsageError>(&parsed)) UsageFailure(error->message);
  if (const auto* request = std::get_if<Request>(&parsed)) {
    WriteText(*request == Request::Help ? PolymeshHelp : "polymesh " PUZZLE_VERSION "\n");
    FinishRun();
  }
  const PolymeshOptions& options = std::get<PolymeshOptions>(parsed);
  // Messages go to standard error: standard output has no model to carry.
  SendOutputTo(STDERR_FILENO);
  std::vector<NamedMesh> solids = BuildSolids(options);
  if (!options.assembled && !LayOutOnBed(solids, options.spacing, options.bed)) {
    Fail("error: the pieces do not fit on a bed of %g by %g mm with %g mm between them\n",
         options.bed.width, options.bed.depth, options.spacing);
  }
  const std::string failure = WritePrintFile(options.output, options.format, solids);
  if (!failure.empty()) Fail("error: %s\n", failure.c_str());
  FinishRun();
}
