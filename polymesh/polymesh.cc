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
#include "mesh/tray_mesh.h"
#include "pieces/finger_notches.h"
#include "pieces/piece_scan.h"
#include "pieces/polymino_settings.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"
#include "polymesh/progress_line.h"
#include "puzzle_version.h"
#include "textscan/board_settings.h"
#include "textscan/input_text.h"
#include "textscan/object2d.h"
#include "textscan/output.h"
#include "textscan/run_end.h"
#include "textscan/size_settings.h"

namespace polymesh {

using mesh::Bed;
using mesh::BedNeeded;
using mesh::BoardFault;
using mesh::BoundingBox;
using mesh::Box;
using mesh::BuildBoardMesh;
using mesh::BuildDiamondPieceMesh;
using mesh::BuildPieceMesh;
using mesh::BuildTrayMesh;
using mesh::DiamondSizeFault;
using mesh::LayOutOnBed;
using mesh::NamedMesh;
using mesh::PieceMeshFits;
using mesh::Place;
using mesh::Placement;
using mesh::SolidList;
using mesh::TrayMeshFault;
using mesh::WritePrintFile;
using pieces::DrawingCell;
using pieces::FindPieces;
using pieces::FindTrayRegion;
using pieces::Piece;
using pieces::PlaceFingerNotches;
using pieces::PolyminoSettings;
using pieces::ReadPolyminoSettings;
using pieces::ReadTraySettings;
using pieces::TrayRegion;
using pieces::TraySettings;

namespace {

// A piece is named after its drawing character; a blank or a byte that cannot be shown
// stands for its value instead.
std::string PieceName(uint8_t character, int8_t value) {
  if (character > ' ' && character < 0x7f) return std::string(1, static_cast<char>(character));
  return std::to_string(value);
}

// The pieces of a file's drawing with their names, shared by the solids that make them.
struct DrawnPieces {
  std::vector<Piece> pieces;
  std::vector<std::string> names;
  int32_t height;  // of the drawing, in cells
};

// Reads the drawing of the file at path and finds its pieces, outlined for cells of the given
// size; ends the run when the drawing has none.
std::shared_ptr<const DrawnPieces> ReadDrawnPieces(const InputText& text, const char* path,
                                                   double squareSize) {
  std::array<int8_t, MaxObjectCells> cells{};
  std::array<uint8_t, MaxObjectCells> chars{};
  {
    FailureSubject subject(path);
    ReadDrawingOrFail(text, cells, chars.data());
  }
  auto drawn = std::make_shared<DrawnPieces>();
  const int32_t width = Object2DWidth;
  drawn->height = Object2DHeight;
  drawn->pieces = FindPieces(cells.data(), width, drawn->height, squareSize);
  if (drawn->pieces.empty()) Fail("error: %s has no pieces\n", path);
  for (const Piece& piece : drawn->pieces) {
    const DrawingCell first = piece.cells.front();
    drawn->names.push_back(PieceName(chars[first.row * width + first.column], piece.value));
  }
  return drawn;
}

SolidList PieceSolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  const PolyminoSettings settings = [&] {
    FailureSubject subject(path);
    return ReadPolyminoSettings(text);
  }();
  auto drawn = ReadDrawnPieces(text, path, settings.PolyminoSquareSize);
  if (!PieceMeshFits(settings)) {
    Fail(
        "error: %s: PolyminoSquareSize and the height from PolyminoZBottom to PolyminoZTop "
        "leave no room for the edges of PolyminoType %d\n",
        path, static_cast<int>(settings.PolyminoType));
  }
  const int segments = options.segments;
  return {drawn->pieces.size(), [=](size_t i) {
            return NamedMesh{drawn->names[i],
                             BuildPieceMesh(drawn->pieces[i].outline, settings, segments)};
          }};
}

// The pieces of a diamond drawing: every non-zero value joined through sides is a piece of
// its own, so a whole set drawn as its solved board gives one object a piece.
SolidList DiamondSolids(const PolymeshOptions& options) {
  const char* sizesPath = options.files[0].c_str();
  const InputText sizesText = LoadInputTextOrFail(sizesPath);
  const SizeSettings sizes = [&] {
    FailureSubject subject(sizesPath);
    return ReadSizeSettings(sizesText);
  }();
  const char* path = options.files[1].c_str();
  auto drawn = ReadDrawnPieces(LoadInputTextOrFail(path), path, sizes.SIZE);
  if (const char* fault = DiamondSizeFault(sizes)) Fail("error: %s: %s\n", sizesPath, fault);
  const bool smooth = options.smooth;
  const int segments = options.segments;
  return {drawn->pieces.size(), [=](size_t i) {
            return NamedMesh{drawn->names[i],
                             BuildDiamondPieceMesh(drawn->pieces[i].cells, drawn->height, sizes,
                                                   smooth, segments)};
          }};
}

SolidList BoardSolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  FailureSubject subject(path);
  const SizeSettings sizes = ReadSizeSettings(text);
  const BoardSettings board = ReadBoardSettings(text);
  if (const char* fault = BoardFault(sizes, board)) Fail("error: %s\n", fault);
  return {1, [=](size_t) { return NamedMesh{"board", BuildBoardMesh(sizes, board)}; }};
}

// The tray for all the piece cells of a piecegen input with the tray settings: one solid.
SolidList TraySolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  std::array<int8_t, MaxObjectCells> cells{};
  const TraySettings settings = [&] {
    FailureSubject subject(path);
    const TraySettings read = ReadTraySettings(text);
    ReadDrawingOrFail(text, cells);
    return read;
  }();
  const int32_t height = Object2DHeight;
  const int32_t width = height > 0 ? Object2DWidth : 0;
  const TrayRegion region = FindTrayRegion(cells.data(), width, height);
  if (region.Empty()) Fail("error: %s has no piece cells: there is no tray to make\n", path);
  const std::string fault = TrayMeshFault(settings, region);
  if (!fault.empty()) Fail("error: %s: %s\n", path, fault.c_str());
  // One solid, made once: the layout and the writer both ask for it.
  auto tray = std::make_shared<NamedMesh>(NamedMesh{
      "tray", BuildTrayMesh(settings, region, PlaceFingerNotches(cells.data(), width, height),
                            options.segments)});
  if (tray->mesh.triangles.empty()) Fail("error: %s: the tray's mesh could not be built\n", path);
  return {1, [tray](size_t) { return *tray; }};
}

[[noreturn]] void UsageFailure(const std::string& message) {
  std::fprintf(stderr, "polymesh: %s (polymesh --help shows the usage)\n", message.c_str());
  std::exit(2);
}

}  // namespace

SolidList ModelSolids(const PolymeshOptions& options) {
  if (options.command == "diamond") return DiamondSolids(options);
  if (options.command == "board") return BoardSolids(options);
  if (options.command == "tray") return TraySolids(options);
  return PieceSolids(options);
}

SolidList PrintSolids(const PolymeshOptions& options, ProgressLine& progress) {
  SolidList model = ModelSolids(options);
  if (!options.assembled) {
    // The boxes come from the meshes themselves; making each mesh twice costs less than
    // holding thousands of them.
    std::vector<Box> boxes;
    for (size_t i = 0; i < model.count; ++i) {
      progress.Show("laying out piece", i + 1, model.count);
      boxes.push_back(BoundingBox(model.make(i).mesh));
    }
    progress.Clear();
    std::optional<std::vector<Placement>> placements =
        LayOutOnBed(boxes, options.spacing, options.bed);
    if (!placements) {
      const Bed needed = BedNeeded(boxes, options.spacing, options.bed);
      // A tray or a board is one solid: no spacing to speak of.
      if (options.command == "tray" || options.command == "board") {
        Fail("error: the %s needs a bed of at least %g by %g mm\n", options.command.c_str(),
             needed.width, needed.depth);
      }
      Fail("error: the pieces need a bed of at least %g by %g mm with %g mm between them\n",
           needed.width, needed.depth, options.spacing);
    }
    model.make = [make = std::move(model.make), moves = std::move(*placements)](size_t i) {
      NamedMesh solid = make(i);
      Place(solid.mesh, moves[i]);
      return solid;
    };
  }
  return {model.count, [&progress, count = model.count, make = std::move(model.make)](size_t i) {
            progress.Show("writing piece", i + 1, count);
            return make(i);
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
  ProgressLine progress;
  const std::string failure =
      WritePrintFile(options.output, options.format, PrintSolids(options, progress));
  progress.Clear();
  if (!failure.empty()) Fail("error: %s\n", failure.c_str());
  FinishRun();
}

}  // namespace polymesh
