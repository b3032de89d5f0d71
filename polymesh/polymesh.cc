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

namespace {

// A command's solids, and what the plate can know before they are made: the box of each solid
// where it is cheap to know (otherwise none), and the costly work that cannot change those
// boxes, left for the plate to run once it knows the solids fit the bed and before any file
// is written (it may write to standard error).
struct PlannedSolids {
  SolidList list;
  std::vector<Box> boxes;
  std::function<void()> finish;
};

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
  if (label.height < mesh::LeastLabelHeight) {
    WriteFormatted("polymesh: %s has no label: it would be %.2f mm high, less than %g mm\n",
                   what.c_str(), label.height, mesh::LeastLabelHeight);
    return false;
  }
  if (label.stroke < mesh::LeastLabelStroke) {
    WriteFormatted(
        "polymesh: %s has no label: its strokes would be %.2f mm wide, less than %g mm "
        "(one nozzle)\n",
        what.c_str(), label.stroke, mesh::LeastLabelStroke);
    return false;
  }
  return true;
}

bool Readable(const mesh::FaceLabel& label, const std::string& name) {
  return ReadableOn(label, "piece " + name);
}

// Each piece's label, placed on its solid; a label that would not be readable is left out
// with one line on standard error. Ends the run where the depth would reach through a piece.
std::vector<mesh::FaceLabel> PieceLabels(const PolymeshOptions& options, const char* path,
                                         const PolyminoSettings& settings,
                                         const NamedPieces& named) {
  // The pocket may not reach the other face, nor the edge that rounds or chamfers it.
  const double gap = pieces::UseHG(settings) ? pieces::PieceGap : 0.0;
  const double height = settings.PolyminoZTop - settings.PolyminoZBottom - 2 * gap;
  const double otherEdge = settings.PolyminoType <= 1 ? 0.0 : settings.PolyminoSquareSize / 10;
  if (options.labelDepth >= height - otherEdge) {
    Fail("error: %s: labels %g mm deep would reach %s: they must stay under %g mm\n", path,
         options.labelDepth, otherEdge > 0 ? "the other face's edge" : "through the pieces",
         height - otherEdge);
  }
  const mesh::LabelFont font = LabelFontOf(options);
  const bool bottom = options.labels == "bottom";
  std::vector<mesh::FaceLabel> labels;
  const pieces::DrawnPieces& drawn = named.drawn;
  for (size_t i = 0; i < drawn.pieces.size(); ++i) {
    const Mesh solid = BuildPieceMesh(drawn.pieces[i].outline, settings, options.segments);
    mesh::FaceLabel label = mesh::PlacePieceLabel(solid, drawn.pieces[i].cells,
                                                  drawn.drawing.height, settings.PolyminoSquareSize,
                                                  mesh::ShapeLabel(font, named.names[i]), bottom);
    const std::string name = pieces::PieceNameInText(drawn.Character(i), drawn.pieces[i].value);
    if (!Readable(label, name)) label = {};
    labels.push_back(std::move(label));
  }
  return labels;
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
  if (options.labels.empty()) {
    return {named->names.size(), [=](size_t i) {
              return NamedMesh{named->names[i],
                               BuildPieceMesh(named->drawn.pieces[i].outline, settings, segments)};
            }};
  }
  auto labels = std::make_shared<const std::vector<mesh::FaceLabel>>(
      PieceLabels(options, path, settings, *named));
  const bool bottom = options.labels == "bottom";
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
    const mesh::LabelFont font = LabelFontOf(options);
    std::vector<std::vector<mesh::Point2>> map;
    for (size_t i = 0; i < drawn->pieces.size(); ++i) {
      const pieces::Piece& piece = drawn->pieces[i];
      // The piece's footprint, counter-clockwise: its outline runs clockwise.
      std::vector<mesh::Point2> footprint;
      for (const pieces::OutlineVertex& v : piece.outline.vertices) footprint.push_back({v.x, v.y});
      std::reverse(footprint.begin(), footprint.end());
      std::vector<mesh::Point2> centres;
      for (const pieces::DrawingCell& cell : piece.cells) {
        centres.push_back(
            {(cell.column + 0.5) * size, (drawn->drawing.height - cell.row - 0.5) * size});
      }
      const mesh::FaceLabel label = mesh::FitLabel(
          mesh::ShapeLabel(font, pieces::PieceName(drawn->Character(i), piece.value)), footprint,
          mesh::FarthestFromEdges(footprint, centres), mesh::LabelMargin, false);
      const std::string name = pieces::PieceNameInText(drawn->Character(i), piece.value);
      if (!Readable(label, name)) continue;
      if (!mesh::KeepsMarginFromOutlines(label.contours, floor, mesh::LabelMargin)) {
        WriteFormatted("polymesh: piece %s has no label on the tray: it would meet an island\n",
                       name.c_str());
        continue;
      }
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
  if (!options.labels.empty()) plan.finish = PlanTrayMap(options, path, text, settings, tray);
  return plan;
}

// Each polycube piece's label on its face up on the plate, made on the piece turned as the
// plate lays it; a label that would not be readable, or a face up in more than one part, is
// left out with one line on standard error.
std::vector<mesh::FaceLabel> CubeLabels(const PolymeshOptions& options, const char* path,
                                        const pieces::PolycubeSet& set) {
  const double size = set.PolyminoSquareSize;
  const double layer = size - 2 * ((set.PolyminoType & 1) != 0 ? pieces::PieceGap : 0.0);
  if (options.labelDepth >= layer) {
    Fail("error: %s: labels %g mm deep would reach through a cube: they must stay under %g mm\n",
         path, options.labelDepth, layer);
  }
  const mesh::LabelFont font = LabelFontOf(options);
  std::vector<mesh::FaceLabel> labels;
  for (const pieces::PolycubePiece& piece : set.drawing.pieces) {
    const std::vector<pieces::Cube> cubes =
        mesh::TurnedInPlace(piece.cubes, mesh::BedTurn(piece.cubes));
    const Mesh solid = mesh::BuildCubePieceMesh(cubes, set.PolyminoType, size, options.segments);
    // The cubes of the top layer as the cells of a drawing, its rows counted from the far end.
    int32_t top = cubes[0].z, far = cubes[0].y;
    for (const pieces::Cube& c : cubes) top = std::max(top, c.z), far = std::max(far, c.y);
    std::vector<pieces::DrawingCell> cells;
    for (const pieces::Cube& c : cubes) {
      if (c.z == top) cells.push_back({far - c.y, c.x});
    }
    const std::string name = pieces::PieceNameInText(piece.character, piece.value);
    mesh::FaceLabel label;
    if (mesh::FlatFaceRing(solid, BoundingBox(solid).max.z, false).empty()) {
      WriteFormatted("polymesh: piece %s has no label: its face up is in more than one part\n",
                     name.c_str());
    } else {
      label = mesh::PlacePieceLabel(
          solid, cells, far + 1, size,
          mesh::ShapeLabel(font, pieces::PieceName(piece.character, piece.value)), false);
      if (!Readable(label, name)) label = {};
    }
    labels.push_back(std::move(label));
  }
  return labels;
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
  auto labels = std::make_shared<const std::vector<mesh::FaceLabel>>(
      options.labels.empty() ? std::vector<mesh::FaceLabel>() : CubeLabels(options, path, *set));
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
  if (!options.labels.empty()) EngraveLidName(options, path, size, *lid);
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

// The solids of the command, with the boxes where they are known before the solids are made.
PlannedSolids PlanSolids(const PolymeshOptions& options) {
  if (options.command == "tray") return PlanTray(options);
  if (options.command == "kit") return PlanKit(options);
  if (options.command == "diamond") return {DiamondSolids(options), {}, {}};
  if (options.command == "board") return {BoardSolids(options), {}, {}};
  if (options.command == "fit") return {FitSolids(options), {}, {}};
  if (options.command == "cubes") return {CubeSolids(options), {}, {}};
  if (options.command == "box") return {CubeBoxSolids(options), {}, {}};
  return {PieceSolids(options), {}, {}};
}

}  // namespace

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
      // A tray or a board is one solid: no spacing to speak of.
      if (options.command == "tray" || options.command == "board") {
        Fail("error: the %s needs a bed of at least %g by %g mm\n", options.command.c_str(),
             needed.width, needed.depth);
      }
      if (options.command == "fit") {
        Fail(
            "error: the fit print needs a bed of at least %g by %g mm with %g mm between its "
            "parts\n",
            needed.width, needed.depth, options.spacing);
      }
      if (options.command == "box") {
        Fail(
            "error: the box and its lid need a bed of at least %g by %g mm with %g mm between "
            "them\n",
            needed.width, needed.depth, options.spacing);
      }
      if (options.command == "kit") {
        Fail(
            "error: the pieces and their tray need a bed of at least %g by %g mm with %g mm "
            "between them\n",
            needed.width, needed.depth, options.spacing);
      }
      Fail("error: the pieces need a bed of at least %g by %g mm with %g mm between them\n",
           needed.width, needed.depth, options.spacing);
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
