#include "polymesh/polymesh.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "mesh/board_mesh.h"
#include "mesh/diamond_mesh.h"
#include "mesh/piece_mesh.h"
#include "pieces/piece_scan.h"
#include "puzzle_version.h"
#include "pieces/polymino_settings.h"
#include "textscan/input_text.h"
#include "textscan/object2d.h"
#include "textscan/output.h"
#include "textscan/board_settings.h"
#include "textscan/size_settings.h"
#include "textscan/run_end.h"

namespace {

// A piece is named after its drawing character; a blank or a byte that cannot be shown
// stands for its value instead.
std::string PieceName(uint8_t character, int8_t value) {
  if (character > ' ' && character < 0x7f) return std::string(1, static_cast<char>(character));
  return std::to_string(value);
}

struct PieceSet {
  PolyminoSettings settings;
  std::vector<Piece> pieces;
  std::vector<std::string> names;
};

SolidList PieceSolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  auto set = std::make_shared<PieceSet>();
  set->settings = ReadPolyminoSettings(text);
  std::array<int8_t, MaxObjectCells> cells{};
  std::array<uint8_t, MaxObjectCells> chars{};
  ReadDrawingOrFail(text, cells, chars.data());
  const int32_t width = Object2DWidth;
  set->pieces = FindPieces(cells.data(), width, Object2DHeight, set->settings.PolyminoSquareSize);
  if (set->pieces.empty()) Fail("error: %s has no pieces\n", path);
  for (const Piece& piece : set->pieces) {
    const DrawingCell first = piece.cells.front();
    set->names.push_back(PieceName(chars[first.row * width + first.column], piece.value));
  }
  const int segments = options.segments;
  return {set->pieces.size(), [set, segments](size_t i) {
            return NamedMesh{set->names[i],
                             BuildPieceMesh(set->pieces[i].outline, set->settings, segments)};
          }};
}


// The pieces of a diamond drawing: every non-zero value joined through sides is a piece of
// its own, so a whole set drawn as its solved board gives one object a piece.
SolidList DiamondSolids(const PolymeshOptions& options) {
  const SizeSettings sizes = ReadSizeSettings(LoadInputTextOrFail(options.files[0].c_str()));
  const char* path = options.files[1].c_str();
  const InputText text = LoadInputTextOrFail(path);
  std::array<int8_t, MaxObjectCells> cells{};
  std::array<uint8_t, MaxObjectCells> chars{};
  ReadDrawingOrFail(text, cells, chars.data());
  if (const char* fault = DiamondSizeFault(sizes)) Fail("error: %s\n", fault);
  const int32_t width = Object2DWidth, height = Object2DHeight;
  auto pieces = std::make_shared<std::vector<Piece>>(FindPieces(cells.data(), width, height, 1));
  if (pieces->empty()) Fail("error: %s has no pieces\n", path);
  auto names = std::make_shared<std::vector<std::string>>();
  for (const Piece& piece : *pieces) {
    const DrawingCell first = piece.cells.front();
    names->push_back(PieceName(chars[first.row * width + first.column], piece.value));
  }
  const bool smooth = options.smooth;
  const int segments = options.segments;
  return {pieces->size(), [=](size_t i) {
            return NamedMesh{(*names)[i], BuildDiamondPieceMesh((*pieces)[i].cells, height,
                                                                sizes, smooth, segments)};
          }};
}

SolidList BoardSolids(const PolymeshOptions& options) {
  const InputText text = LoadInputTextOrFail(options.files[0].c_str());
  const SizeSettings sizes = ReadSizeSettings(text);
  const BoardSettings board = ReadBoardSettings(text);
  if (const char* fault = BoardFault(sizes, board)) Fail("error: %s\n", fault);
  return {1, [=](size_t) { return NamedMesh{"board", BuildBoardMesh(sizes, board)}; }};
}

[[noreturn]] void UsageFailure(const std::string& message) {
  std::fprintf(stderr, "polymesh: %s (polymesh --help shows the usage)\n", message.c_str());
  std::exit(2);
}

}  // namespace

SolidList ModelSolids(const PolymeshOptions& options) {
  if (options.command == "diamond") return DiamondSolids(options);
  if (options.command == "board") return BoardSolids(options);
  return PieceSolids(options);
}

SolidList PrintSolids(const PolymeshOptions& options) {
  SolidList model = ModelSolids(options);
  if (options.assembled) return model;
  // The boxes come from the meshes themselves; making each mesh twice costs less than
  // holding thousands of them.
  std::vector<Box> boxes;
  for (size_t i = 0; i < model.count; ++i) boxes.push_back(BoundingBox(model.make(i).mesh));
  std::optional<std::vector<Vec3>> offsets = LayOutOnBed(boxes, options.spacing, options.bed);
  if (!offsets) {
    Fail("error: the pieces do not fit on a bed of %g by %g mm with %g mm between them\n",
         options.bed.width, options.bed.depth, options.spacing);
  }
  return {model.count, [model, moves = std::move(*offsets)](size_t i) {
            NamedMesh solid = model.make(i);
            solid.mesh.Translate(moves[i]);
            return solid;
          }};
}

void RunPolymesh(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
  if (const auto* error = std::get_if<UsageError>(&parsed)) UsageFailure(error->message);
  if (const auto* request = std::get_if<Request>(&parsed)) {
    WriteText(*request == Request::Help ? PolymeshHelp : "polymesh " PUZZLE_VERSION "\n");
    FinishRun();
  }
  const PolymeshOptions& options = std::get<PolymeshOptions>(parsed);
  // Messages go to standard error: standard output has no model to carry. The few that the
  // generators write without a line end get one there.
  SendOutputTo(STDERR_FILENO);
  std::atexit([] {
    if (!OutputEndsLine()) WriteChar('\n');
    FlushOutput();
  });
  const std::string failure =
      WritePrintFile(options.output, options.format, PrintSolids(options));
  if (!failure.empty()) Fail("error: %s\n", failure.c_str());
  FinishRun();
}
