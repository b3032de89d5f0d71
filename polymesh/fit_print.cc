#include "polymesh/fit_print.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "mesh/engraved_label.h"
#include "mesh/label_font.h"
#include "mesh/piece_label.h"
#include "mesh/piece_mesh.h"
#include "mesh/print_file.h"
#include "mesh/tray_mesh.h"
#include "pieces/drawn_pieces.h"
#include "pieces/finger_notches.h"
#include "pieces/polymino_settings.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"
#include "polymesh/polymesh.h"
#include "textscan/input_text.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace polymesh {

using mesh::Mesh;
using mesh::NamedMesh;
using mesh::SolidList;
using pieces::PolyminoSettings;
using pieces::TrayRegion;
using pieces::TraySettings;

namespace {

// The settings of the fit print's pieces: the file's, or the defaults that --help names.
PolyminoSettings FitPieceSettings(const PolymeshOptions& options) {
  if (options.files.empty()) return {2, 12, 5, 0};
  const char* path = options.files[0].c_str();
  const InputText text = LoadInputTextOrFail(path);
  FailureSubject subject(path);
  return pieces::ReadPolyminoSettings(text);
}

// The fit print's test piece: an L of three cells, which has both kinds of corner.
constexpr int8_t FitCells[] = {1, 0, 1, 1};
constexpr int32_t FitWidth = 2, FitHeight = 2;
// The floor under each cavity, in mm.
constexpr double FitFloor = 1;
// The wall around a fit cavity: wide enough for its label beside it, but narrower than the
// tray builder allows for a cell of the given size and gap.
double FitWall(double size, double gap) { return std::min(8.0, size / 2 - gap - 0.05); }

// The clearance test print: for each gap a tray of one cavity, the gap (TrayGap) wider than
// the test piece on every side, with the gap engraved on the wall in front of it, and the test
// piece, made as the piece settings make every piece.
}  // namespace

SolidList FitSolids(const PolymeshOptions& options) {
  const std::string where = options.files.empty() ? "polymesh fit" : options.files[0];
  const PolyminoSettings settings = FitPieceSettings(options);
  std::string fault;
  if (mesh::PieceMeshFault(settings, &fault)) Fail("error: %s: %s\n", where.c_str(), fault.c_str());
  const double size = settings.PolyminoSquareSize;
  const TrayRegion region = pieces::FindTrayRegion(FitCells, FitWidth, FitHeight);
  std::vector<pieces::FingerNotch> notches;
  const double height = settings.PolyminoZTop - settings.PolyminoZBottom;
  const mesh::LabelFont font = LabelFontOf(options);
  // The labels stand in the top of the wall in front of each cavity, which reaches from the
  // floor's underside to the cavity's rim: a label as deep as that would cut through it.
  const double rim = height / 2 + FitFloor;
  if (options.labelDepth >= rim) {
    Fail(
        "error: %s: labels %g mm deep would reach through the fit print: they must stay under "
        "%g mm, the height of its walls\n",
        where.c_str(), options.labelDepth, rim);
  }
  auto solids = std::make_shared<std::vector<NamedMesh>>();
  for (size_t g = 0; g < options.gaps.size(); ++g) {
    const double gap = options.gaps[g];
    const std::string& text = options.gapTexts[g];
    // The floor and the depth only hold the piece: half its height stands out to lift it by.
    const double wall = FitWall(size, gap);
    // The wall in front must hold a label of the least height with its margins.
    const double least = mesh::LeastLabelHeight + 2 * mesh::LabelMargin;
    if (FitWall(size, 0) - least <= 0) {
      // No gap at all would leave room: name the cell size that would, not a negative gap.
      Fail(
          "error: %s: cells of %g mm leave no room for a gap's label beside its cavity: the fit "
          "print needs cells larger than %g mm\n",
          where.c_str(), size, 2 * (least + 0.05));
    }
    if (wall < least) {
      Fail(
          "error: %s: a gap of %s mm leaves no room for its label beside a cavity of %g mm "
          "cells: the gaps must be at most %g mm\n",
          where.c_str(), text.c_str(), size, FitWall(size, 0) - least);
    }
    const TraySettings tray{settings, wall, FitFloor, height / 2, gap};
    if (mesh::TrayMeshFault(tray, region, &fault)) {
      Fail("error: %s: a gap of %s mm: %s\n", where.c_str(), text.c_str(), fault.c_str());
    }
    NamedMesh& cavity = solids->emplace_back(NamedMesh{"tray " + text, {}});
    if (!mesh::BuildTrayMesh(tray, region, notches, options.segments, &cavity.mesh, &fault)) {
      Fail("error: %s: a gap of %s mm: %s\n", where.c_str(), text.c_str(), fault.c_str());
    }
    // A tray beyond what a print file holds is refused before its label: at such sizes the
    // floating-point corners no longer meet, and its rim has no outline to engrave.
    if (fault = mesh::CoordinateFault(cavity); !fault.empty()) {
      Fail("error: %s: %s\n", where.c_str(), fault.c_str());
    }
    // The label on the straight stretch of wall in front of the cavity.
    const double top = settings.PolyminoZBottom + tray.TrayDepth;
    const double y0 = -gap - wall, y1 = -gap, x1 = FitWidth * size;
    const std::vector<mesh::Point2> strip{{0, y0}, {x1, y0}, {x1, y1}, {0, y1}};
    const mesh::FaceLabel label = mesh::FitLabel(mesh::ShapeLabel(font, text), strip,
                                                 {x1 / 2, (y0 + y1) / 2}, mesh::LabelMargin, false);
    if (label.height < mesh::LeastLabelHeight || label.stroke < mesh::LeastLabelStroke) {
      Fail("error: %s: the label %s does not fit beside its cavity\n", where.c_str(), text.c_str());
    }
    const auto rings = mesh::FlatFaceOutlines(cavity.mesh, top, false);
    if (rings.empty()) {
      Fail("error: %s: a gap of %s mm leaves no flat rim beside its cavity for the label\n",
           where.c_str(), text.c_str());
    }
    mesh::EngraveFlatFaces(cavity.mesh, rings, top, false, label.contours, options.labelDepth);
  }
  InputText drawing;
  const std::string lines = "start2d X=1 .=0\nX.\nXX\nend2d\n";
  drawing.bytes.assign(lines.begin(), lines.end());
  drawing.length = static_cast<int32_t>(lines.size());
  drawing.bytes.push_back(0);
  const pieces::DrawnPieces drawn = pieces::ReadDrawnPieces(drawing, size);
  const Mesh piece = mesh::BuildPieceMesh(drawn.pieces[0].outline, settings, options.segments);
  for (size_t g = 0; g < options.gaps.size(); ++g) {
    solids->push_back(NamedMesh{"piece " + options.gapTexts[g], piece});
  }
  return {solids->size(), [solids](size_t i) { return (*solids)[i]; }};
}

}  // namespace polymesh
