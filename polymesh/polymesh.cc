#include "polymesh/polymesh.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "cli/out_of_memory.h"
#include "cli/progress_line.h"
#include "fileio/replace_file.h"
#include "mesh/board_mesh.h"
#include "mesh/cube_box_mesh.h"
#include "mesh/cube_mesh.h"
#include "mesh/diamond_mesh.h"
#include "mesh/font_file.h"
#include "mesh/piece_label.h"
#include "mesh/piece_mesh.h"
#include "mesh/tray_mesh.h"
#include "pieces/drawn_pieces.h"
#include "pieces/finger_notches.h"
#include "pieces/polycube_drawing.h"
#include "pieces/polymino_settings.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"
#include "polymesh/fit_print.h"
#include "textscan/board_settings.h"
#include "textscan/input_text.h"
#include "textscan/key_lookup.h"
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
using mesh::Mesh;
using mesh::NamedMesh;
using mesh::PieceMeshFault;
using mesh::Place;
using mesh::Placement;
using mesh::SolidList;
using mesh::TrayMeshFault;
using mesh::WritePrintFile;
using pieces::FindTrayRegion;
using pieces::PlaceFingerNotches;
using pieces::PolyminoSettings;
using pieces::ReadPolyminoSettings;
using pieces::ReadTraySettings;
using pieces::TrayRegion;
using pieces::TraySettings;

// The label font that the options ask for; ends the run when its file cannot be read.
mesh::LabelFont LabelFontOf(const PolymeshOptions& options) {
  if (options.font.empty()) return mesh::DefaultLabelFont();
  std::string err;
  std::optional<mesh::LabelFont> font = mesh::LoadFontFile(options.font, &err);
  if (!font) Fail("error: %s\n", err.c_str());
  return *std::move(font);
}

// A command's solids, and what the plate can know before they are made: the box of each solid
// where it is cheap to know (otherwise none), and the costly work that cannot change those
// boxes, left for the plate to run once it knows the solids fit the bed and before any file
// is written (it may write to standard error).
struct PlannedSolids {
  SolidList list;
  std::vector<Box> boxes;
  std::function<void()> finish;
};

namespace {

// The pieces of a file's drawing with their names, shared by the solids that make them.
struct NamedPieces {
  pieces::DrawnPieces drawn;
  std::vector<std::string> names;
};

// Reads the pieces of the file at path, outlined for cells of the given size, with the name of
// each; ends the run when the drawing has none.
std::shared_ptr<const NamedPieces> ReadNamedPieces(const InputText& text, const char* path,
                                                   double squareSize) {
  auto named = std::make_shared<NamedPieces>();
  {
    FailureSubject subject(path);
    named->drawn = pieces::ReadDrawnPieces(text, squareSize);
  }
  const pieces::DrawnPieces& drawn = named->drawn;
  if (drawn.pieces.empty()) Fail("error: %s has no pieces\n", path);
  for (size_t i = 0; i < drawn.pieces.size(); ++i) {
    named->names.push_back(pieces::PieceName(drawn.Character(i), drawn.pieces[i].value));
  }
  return named;
}

void WriteFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WriteFormatted(const char* format, ...) {
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  WriteText(line);
}

// Whether the label is large enough to read; if not, says so in one line.
// what: the solid as the line names it ("piece A", "the lid").
bool ReadableOn(const mesh::FaceLabel& label, const std::string& what) {
  const std::string why = mesh::UnreadableReason(label);
  if (!why.empty()) WriteFormatted("polymesh: %s has no label: %s\n", what.c_str(), why.c_str());
  return why.empty();
}

// The labels that mesh/ planned, each one left out saying why in a line on standard error.
std::vector<mesh::FaceLabel> Placed(std::vector<mesh::PlannedLabel> plan) {
  std::vector<mesh::FaceLabel> labels;
  for (mesh::PlannedLabel& planned : plan) {
    if (!planned.leftOut.empty()) WriteFormatted("polymesh: %s\n", planned.leftOut.c_str());
    labels.push_back(std::move(planned.label));
  }
  return labels;
}

// Ends the run naming the file where the labels' depth does not fit (mesh/'s fault).
void RequireLabelDepth(const char* path, const std::string& fault) {
  if (!fault.empty()) Fail("error: %s: %s\n", path, fault.c_str());
}

SolidList PieceSolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  const PolyminoSettings settings = [&] {
    FailureSubject subject(path);
    return ReadPolyminoSettings(text);
  }();
  auto named = ReadNamedPieces(text, path, settings.PolyminoSquareSize);
  if (std::string fault; PieceMeshFault(settings, &fault)) {
    Fail("error: %s: %s\n", path, fault.c_str());
  }
  const int segments = options.segments;
  if (options.labels == LabelFace::None) {
    return {named->names.size(), [=](size_t i) {
              return NamedMesh{named->names[i],
                               BuildPieceMesh(named->drawn.pieces[i].outline, settings, segments)};
            }};
  }
  const bool bottom = options.labels == LabelFace::Bottom;
  RequireLabelDepth(path, mesh::PieceLabelDepthFault(settings, options.labelDepth));
  auto labels = std::make_shared<const std::vector<mesh::FaceLabel>>(Placed(
      mesh::PlanPieceLabels(named->drawn, settings, segments, LabelFontOf(options), bottom)));
  const double depth = options.labelDepth;
  return {named->names.size(), [=](size_t i) {
            Mesh solid = BuildPieceMesh(named->drawn.pieces[i].outline, settings, segments);
            const mesh::FaceLabel& label = (*labels)[i];
            if (label.scale > 0) mesh::EngravePieceLabel(solid, label, bottom, depth);
            return NamedMesh{named->names[i], std::move(solid)};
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
  auto named = ReadNamedPieces(LoadInputTextOrFail(path), path, sizes.SIZE);
  if (std::string fault; DiamondSizeFault(sizes, &fault)) {
    Fail("error: %s: %s\n", sizesPath, fault.c_str());
  }
  const bool smooth = options.smooth;
  const int segments = options.segments;
  return {named->names.size(), [=](size_t i) {
            return NamedMesh{named->names[i], BuildDiamondPieceMesh(named->drawn.pieces[i].cells,
                                                                    named->drawn.drawing.height,
                                                                    sizes, smooth, segments)};
          }};
}

SolidList BoardSolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  FailureSubject subject(path);
  const SizeSettings sizes = ReadSizeSettings(text);
  const BoardSettings board = ReadBoardSettings(text);
  if (std::string fault; BoardFault(sizes, board, &fault)) Fail("error: %s\n", fault.c_str());
  return {1, [=](size_t) { return NamedMesh{"board", BuildBoardMesh(sizes, board)}; }};
}

// The tray's map: each piece's label engraved into the cavity's floor where the piece stands,
// so that the tray of a solved drawing shows its solution. What can refuse the input is
// checked here; the labels, the costly part, are fitted and engraved by the step returned,
// which the plate runs once it knows the tray fits the bed.
std::function<void()> PlanTrayMap(const PolymeshOptions& options, const char* path,
                                  const InputText& text, const TraySettings& settings,
                                  std::shared_ptr<NamedMesh> tray) {
  if (options.labelDepth >= settings.TrayFloor) {
    Fail(
        "error: %s: labels %g mm deep would reach through the tray's floor: they must stay "
        "under TrayFloor, %g mm\n",
        path, options.labelDepth, settings.TrayFloor);
  }
  const double z = settings.pieces.PolyminoZBottom;
  auto rings = std::make_shared<const std::vector<std::vector<uint32_t>>>(
      mesh::FlatFaceOutlines(tray->mesh, z, false));
  if (rings->empty()) Fail("error: %s: the tray's floor has no outline to engrave\n", path);
  const double size = settings.pieces.PolyminoSquareSize;
  auto drawn = std::make_shared<pieces::DrawnPieces>();
  {
    FailureSubject subject(path);
    *drawn = pieces::ReadDrawnPieces(text, size);
  }
  return [options, z, size, rings, drawn, tray] {
    Mesh& mesh = tray->mesh;
    std::vector<std::vector<mesh::Point2>> floor;
    for (const auto& ring : *rings) {
      std::vector<mesh::Point2>& outline = floor.emplace_back();
      for (const uint32_t v : ring) outline.push_back({mesh.vertices[v].x, mesh.vertices[v].y});
    }
    std::vector<std::vector<mesh::Point2>> map;
    for (const mesh::FaceLabel& label :
         Placed(mesh::PlanTrayMapLabels(*drawn, size, floor, LabelFontOf(options)))) {
      map.insert(map.end(), label.contours.begin(), label.contours.end());
    }
    mesh::EngraveFlatFaces(mesh, *rings, z, false, map, options.labelDepth);
  };
}

// The tray for all the piece cells of a piecegen input with the tray settings: one solid,
// whose box is known before its map is engraved (the map lies within the floor).
PlannedSolids PlanTray(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  TraySettings settings;
  pieces::DrawnCells drawing;
  {
    FailureSubject subject(path);
    settings = ReadTraySettings(text);
    drawing = pieces::ReadDrawnCells(text);
  }
  const int8_t* cells = drawing.values.data();
  const TrayRegion region = FindTrayRegion(cells, drawing.width, drawing.height);
  if (region.Empty()) Fail("error: %s has no piece cells: there is no tray to make\n", path);
  std::string fault;
  if (TrayMeshFault(settings, region, &fault)) Fail("error: %s: %s\n", path, fault.c_str());
  // One solid, made once: the layout and the writer both ask for it.
  auto tray = std::make_shared<NamedMesh>(NamedMesh{"tray", {}});
  if (!BuildTrayMesh(settings, region, PlaceFingerNotches(cells, drawing.width, drawing.height),
                     options.segments, &tray->mesh, &fault)) {
    Fail("error: %s: %s\n", path, fault.c_str());
  }
  PlannedSolids plan{{1, [tray](size_t) { return *tray; }}, {BoundingBox(tray->mesh)}, {}};
  if (options.labels != LabelFace::None)
    plan.finish = PlanTrayMap(options, path, text, settings, tray);
  return plan;
}

// The pieces of a polycube drawing, each as a solid of its own: turned onto the side of its
// box that the bed turn picks, its label in the face that is then up, and with --assembled
// turned back to where the drawing has it.
SolidList CubeSolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  auto set = std::make_shared<pieces::PolycubeSet>();
  {
    FailureSubject subject(path);
    *set = pieces::ReadPolycubeSet(text);
  }
  if (set->drawing.pieces.empty()) Fail("error: %s has no pieces\n", path);
  if (std::string fault; mesh::CubeMeshFault(set->PolyminoType, set->PolyminoSquareSize, &fault)) {
    Fail("error: %s: %s\n", path, fault.c_str());
  }
  std::vector<mesh::FaceLabel> planned;
  if (options.labels != LabelFace::None) {
    RequireLabelDepth(path, mesh::CubeLabelDepthFault(*set, options.labelDepth));
    planned = Placed(mesh::PlanCubeLabels(*set, options.segments, LabelFontOf(options)));
  }
  auto labels = std::make_shared<const std::vector<mesh::FaceLabel>>(std::move(planned));
  const bool assembled = options.assembled;
  const double depth = options.labelDepth;
  const int segments = options.segments;
  return {set->drawing.pieces.size(), [=](size_t i) {
            const pieces::PolycubePiece& piece = set->drawing.pieces[i];
            const mesh::CubeTurn turn = mesh::BedTurn(piece.cubes);
            Mesh solid =
                mesh::BuildCubePieceMesh(mesh::TurnedInPlace(piece.cubes, turn), set->PolyminoType,
                                         set->PolyminoSquareSize, segments);
            if (!labels->empty() && (*labels)[i].scale > 0) {
              mesh::EngravePieceLabel(solid, (*labels)[i], false, depth);
            }
            if (assembled) mesh::TurnBack(solid, turn);
            return NamedMesh{pieces::PieceName(piece.character, piece.value), std::move(solid)};
          }};
}

// The set's name engraved into the lid's outer face, which lies on the bed as the lid is
// printed: mirrored and turned half around, so that it reads upright from the box's front once
// the lid is turned over onto the box. Left out, with a line that says why, where it would
// not be readable.
void EngraveLidName(const PolymeshOptions& options, const char* path, const mesh::CubeBoxSize& size,
                    Mesh& lid) {
  if (options.labelDepth >= size.floor) {
    Fail(
        "error: %s: labels %g mm deep would reach through the lid: they must stay under "
        "TrayFloor, %g mm\n",
        path, options.labelDepth, size.floor);
  }
  const std::vector<uint32_t> ring = mesh::FlatFaceRing(lid, 0, true);
  std::vector<mesh::Point2> face;
  mesh::Point2 centre{0, 0};
  for (const uint32_t v : ring) {
    face.push_back({lid.vertices[v].x, lid.vertices[v].y});
    centre = centre + (1.0 / static_cast<double>(ring.size())) * face.back();
  }
  mesh::FaceLabel label = mesh::FitLabel(mesh::ShapeLabel(LabelFontOf(options), options.name), face,
                                         centre, mesh::LabelMargin, true);
  if (!ReadableOn(label, "the lid")) return;
  for (auto& contour : label.contours) {
    for (mesh::Point2& p : contour) p = 2.0 * centre - p;
  }
  mesh::EngraveFlatFace(lid, ring, 0, true, label.contours, options.labelDepth);
}

// The box for the solved set of a polycube file and its lid. With --assembled the region
// stands in the cavity where the file draws it, and the lid is closed.
SolidList CubeBoxSolids(const PolymeshOptions& options) {
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  mesh::CubeBoxSize size{};
  double cube = 0;
  std::vector<pieces::Cube> region;
  {
    FailureSubject subject(path);
    const pieces::PolycubeSet set = pieces::ReadPolycubeSet(text);
    cube = set.PolyminoSquareSize;
    region = set.drawing.RegionCubes();
    size.wall = RequireKeyDecimal(text, "TrayWall", "error: you must define TrayWall");
    size.floor = RequireKeyDecimal(text, "TrayFloor", "error: you must define TrayFloor");
    size.gap = RequireKeyDecimal(text, "TrayGap", "error: you must define TrayGap");
  }
  if (region.empty()) Fail("error: %s has no piece cells: there is no box to make\n", path);
  pieces::Cube lo = region[0], hi = region[0];
  for (const pieces::Cube& c : region) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
  size.width = (hi.x - lo.x + 1) * cube;
  size.depth = (hi.y - lo.y + 1) * cube;
  size.height = (hi.z - lo.z + 1) * cube;
  if (std::string fault; !(cube > 0) || mesh::CubeBoxFault(size, &fault)) {
    Fail("error: %s: %s\n", path, cube > 0 ? fault.c_str() : "PolyminoSquareSize must be above 0");
  }
  auto lid = std::make_shared<Mesh>(mesh::BuildCubeBoxLid(size));
  if (options.labels != LabelFace::None) EngraveLidName(options, path, size, *lid);
  const bool assembled = options.assembled;
  const mesh::Vec3 at{lo.x * cube - size.gap - size.wall, lo.y * cube - size.gap - size.wall,
                      lo.z * cube - size.floor};
  return {2, [=](size_t i) {
            Mesh solid = i == 0 ? mesh::BuildCubeBox(size) : *lid;
            if (assembled) {
              if (i == 1) mesh::CloseLid(solid, size);
              solid.Translate(at);
            }
            return NamedMesh{i == 0 ? "box" : "lid", std::move(solid)};
          }};
}

// "polymesh: WHAT DONE of TOTAL" on the progress line, a few times a second at most.
void ShowCount(cli::ProgressLine& progress, const char* what, size_t done, size_t total) {
  if (progress.Due()) {
    progress.Show("polymesh: " + std::string(what) + " " + std::to_string(done) + " of " +
                  std::to_string(total));
  }
}

// The pieces of a piecegen input and their tray, one list: the tray last.
PlannedSolids PlanKit(const PolymeshOptions& options) {
  SolidList parts = PieceSolids(options);
  PlannedSolids tray = PlanTray(options);
  return {{parts.count + 1,
           [count = parts.count, parts = std::move(parts.make),
            tray = std::move(tray.list.make)](size_t i) { return i < count ? parts(i) : tray(0); }},
          {},
          std::move(tray.finish)};
}

// A command's solids alone, with nothing known before they are made.
template <SolidList (*Solids)(const PolymeshOptions&)>
PlannedSolids Unplanned(const PolymeshOptions& options) {
  return {Solids(options), {}, {}};
}

// The solids of the command, with the boxes where they are known before the solids are made.
PlannedSolids PlanSolids(const PolymeshOptions& options) {
  return EntryOf(options.command).plan(options);
}

}  // namespace

const std::array<CommandEntry, 8> Commands{{
    {Command::Pieces, "pieces", "FILE -o OUT.3mf|OUT.stl [options]",
     "every piece of a piecegen input FILE, as its PolyminoType makes it", 1, 1,
     LabelsOption | BottomLabelsOption, nullptr, "the pieces need", "them", Unplanned<PieceSolids>},
    {Command::Diamond, "diamond", "SIZES DRAWING [--smooth] -o OUT.3mf|OUT.stl [options]",
     "every piece of a diamondgen DRAWING, with the cell sizes of SIZES", 2, 2, SmoothOption,
     nullptr, "the pieces need", "them", Unplanned<DiamondSolids>},
    {Command::Board, "board", "SIZES -o OUT.3mf|OUT.stl [options]",
     "the board of a boardgen SIZES file", 1, 1, 0, nullptr, "the board needs", nullptr,
     Unplanned<BoardSolids>},
    {Command::Tray, "tray", "FILE -o OUT.3mf|OUT.stl [options]",
     "the tray that holds all the pieces of a piecegen input FILE", 1, 1, LabelsOption,
     "a tray's labels go into its floor", "the tray needs", nullptr, PlanTray},
    {Command::Kit, "kit", "FILE -o OUT.3mf|OUT.stl [options]",
     "the pieces of FILE and their tray, side by side on one plate", 1, 1, LabelsOption,
     "a tray's labels go into its floor", "the pieces and their tray need", "them", PlanKit},
    {Command::Fit, "fit", "[FILE] -o OUT.3mf|OUT.stl [--gaps LIST] [options]",
     "a clearance test: for each gap a small tray whose cavity is that gap\n"
     "           (TrayGap) wider than its test piece, the gap engraved beside it, and the\n"
     "           piece in the form of FILE's piece settings (without FILE: PolyminoType 2,\n"
     "           PolyminoSquareSize 12, PolyminoZTop 5, PolyminoZBottom 0)",
     0, 1, GapsOption, nullptr, "the fit print needs", "its parts", Unplanned<FitSolids>},
    {Command::Cubes, "cubes", "FILE -o OUT.3mf|OUT.stl [options]",
     "every piece of a polycube FILE (PolycubeLayers), as its PolyminoType makes\n"
     "           it; on the plate each lies on the side of its box with the most cubes",
     1, 1, LabelsOption, "a polycube piece's label goes into its face up on the plate",
     "the pieces need", "them", Unplanned<CubeSolids>},
    {Command::Box, "box", "FILE -o OUT.3mf|OUT.stl [options]",
     "an open box for the solved set of a polycube FILE, its cavity the region's\n"
     "           box with TrayGap on every side, walls TrayWall, floor TrayFloor, and a lid\n"
     "           whose rim drops inside its top",
     1, 1, LabelsOption | NameOption, "a box's label goes on its lid", "the box and its lid need",
     "them", Unplanned<CubeBoxSolids>},
}};

SolidList ModelSolids(const PolymeshOptions& options) {
  PlannedSolids plan = PlanSolids(options);
  if (plan.finish) plan.finish();
  return std::move(plan.list);
}

SolidList PrintSolids(const PolymeshOptions& options, cli::ProgressLine& progress, Bed* bedNeeded) {
  PlannedSolids plan = PlanSolids(options);
  SolidList& model = plan.list;
  const bool boxesKnown = plan.boxes.size() == model.count;
  if (plan.finish && (options.assembled || !boxesKnown)) std::exchange(plan.finish, {})();
  if (!options.assembled) {
    // Without boxes known beforehand they come from the meshes themselves; making each mesh
    // twice costs less than holding thousands of them.
    std::vector<Box> boxes = std::move(plan.boxes);
    for (size_t i = 0; !boxesKnown && i < model.count; ++i) {
      ShowCount(progress, "laying out piece", i + 1, model.count);
      boxes.push_back(BoundingBox(model.make(i).mesh));
    }
    progress.Clear();
    std::optional<std::vector<Placement>> placements =
        LayOutOnBed(boxes, options.spacing, options.bed);
    if (!placements) {
      const Bed needed = BedNeeded(boxes, options.spacing, options.bed);
      if (bedNeeded) *bedNeeded = needed;
      const CommandEntry& entry = EntryOf(options.command);
      // A tray or a board is one solid: no spacing to speak of.
      if (!entry.spacedBetween) {
        Fail("error: %s a bed of at least %g by %g mm\n", entry.bedNeeds, needed.width,
             needed.depth);
      }
      Fail("error: %s a bed of at least %g by %g mm with %g mm between %s\n", entry.bedNeeds,
           needed.width, needed.depth, options.spacing, entry.spacedBetween);
    }
    if (plan.finish) plan.finish();
    model.make = [make = std::move(model.make), moves = std::move(*placements)](size_t i) {
      NamedMesh solid = make(i);
      Place(solid.mesh, moves[i]);
      return solid;
    };
  }
  return {model.count, [&progress, count = model.count, make = std::move(model.make)](size_t i) {
            ShowCount(progress, "writing piece", i + 1, count);
            return make(i);
          }};
}

std::variant<PolymeshOptions, int> StartRun(int argc, char** argv) {
  ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (const std::optional<int> status = cli::Answer(parsed, "polymesh", HelpText())) {
    return *status;
  }
  // Messages go to standard error: standard output has no model to carry. The few that the
  // generators write without a line end get one there.
  SendOutputTo(STDERR_FILENO);
  AtRunEnd([] {
    if (!OutputEndsLine()) WriteChar('\n');
  });
  return std::get<PolymeshOptions>(std::move(parsed));
}

int RunPolymesh(int argc, char** argv) {
  std::variant<PolymeshOptions, int> start = StartRun(argc, argv);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const PolymeshOptions& options = std::get<PolymeshOptions>(start);
  // An output that is no regular file is refused before the work of its solids.
  if (std::string fault = fileio::OutputFault(options.output); !fault.empty()) {
    Fail("error: %s\n", fault.c_str());
  }
  const char* input = options.files.empty() ? nullptr : options.files.front().c_str();
  return cli::RunWithinMemory(input, [&] {
    cli::ProgressLine progress;
    const std::string failure =
        WritePrintFile(options.output, options.format, PrintSolids(options, progress));
    progress.Clear();
    if (!failure.empty()) Fail("error: %s\n", failure.c_str());
    return FinishedStatus(0);
  });
}

}  // namespace polymesh
