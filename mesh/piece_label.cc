/*
 * Fits piece names onto flat faces and cuts them in. The three planners, for flat pieces, the
 * tray's map and polycubes, return one entry per piece in the order of the pieces, holding either
 * a fitted label or the reason it was left out. They share the same steps: shape the name, pick a
 * point among the cells' centres, fit the label there, then test it with UnreadableReason.
 * Engraving is a separate step on the solid, and the depth checks return an empty string when the
 * depth will do.
 */
#include "mesh/piece_label.h"

#include <algorithm>
#include <cstdio>

#include "mesh/cube_mesh.h"
#include "mesh/piece_mesh.h"

namespace mesh {

namespace {

// Placing and engraving both take the height from the solid's own bounding box, so they look for
// the face at the same z for the same solid.
double FaceHeight(const Mesh& solid, bool bottom) {
  const Box box = BoundingBox(solid);
  return bottom ? box.min.z : box.max.z;
}

// The centres of the cells of a drawing of the given height, in the model's coordinates.
std::vector<Point2> CellCentres(const std::vector<pieces::DrawingCell>& cells,
                                int32_t drawingHeight, double squareSize) {
  std::vector<Point2> centres;
  // Rows count downwards from the top of the drawing while y grows upwards, hence the subtraction:
  // in a drawing 3 high with squares of 10, the cell at row 0, column 0 has its centre at (5, 25).
  for (const pieces::DrawingCell& cell : cells) {
    centres.push_back(
        {(cell.column + 0.5) * squareSize, (drawingHeight - cell.row - 0.5) * squareSize});
  }
  return centres;
}

}  // namespace

FaceLabel PlacePieceLabel(const Mesh& solid, const std::vector<pieces::DrawingCell>& cells,
                          int32_t drawingHeight, double squareSize, const LabelShape& shape,
                          bool bottom) {
  const std::vector<uint32_t> ring = FlatFaceRing(solid, FaceHeight(solid, bottom), bottom);
  // Without a single ring for the face, or without cells to choose a centre from, the label stays
  // empty.
  if (ring.empty() || cells.empty()) return {};
  std::vector<Point2> face;
  for (const uint32_t v : ring) face.push_back({solid.vertices[v].x, solid.vertices[v].y});
  return FitLabel(shape, face,
                  FarthestFromEdges(face, CellCentres(cells, drawingHeight, squareSize)),
                  LabelMargin, bottom);
}

// The contours are used as they stand, in the solid's coordinates, so the solid and the side must
// be those the label was placed on. The ring is looked up afresh, since its vertex numbers belong
// to this mesh.
void EngravePieceLabel(Mesh& solid, const FaceLabel& label, bool bottom, double depth) {
  const double z = FaceHeight(solid, bottom);
  const std::vector<uint32_t> ring = FlatFaceRing(solid, z, bottom);
  EngraveFlatFace(solid, ring, z, bottom, label.contours, depth);
}

std::string UnreadableReason(const FaceLabel& label) {
  char line[160];
  // Height is tested first, so a label that fails both limits reports only its height. A value
  // exactly at a limit passes.
  if (label.height < LeastLabelHeight) {
    std::snprintf(line, sizeof line, "it would be %.2f mm high, less than %g mm", label.height,
                  LeastLabelHeight);
  } else if (label.stroke < LeastLabelStroke) {
    std::snprintf(line, sizeof line,
                  "its strokes would be %.2f mm wide, less than %g mm (one nozzle)", label.stroke,
                  LeastLabelStroke);
  } else {
    return "";
  }
  return line;
}

std::string PieceLabelDepthFault(const pieces::PolyminoSettings& settings, double depth) {
  const pieces::PieceForm form = pieces::PieceFormOf(settings);
  const double height = settings.PolyminoZTop - settings.PolyminoZBottom - 2 * form.gap;
  // The floor of the engraving must stay short of the far side's rounded edge. With z from 0 to
  // 10, a gap of 0.5 and er 1, the height is 9 and the limit 8; a depth of exactly 8 is already
  // refused.
  if (depth < height - form.er) return "";
  char line[200];
  std::snprintf(line, sizeof line, "labels %g mm deep would reach %s: they must stay under %g mm",
                depth, form.er > 0 ? "the other face's edge" : "through the pieces",
                height - form.er);
  return line;
}

std::vector<PlannedLabel> PlanPieceLabels(const pieces::DrawnPieces& drawn,
                                          const pieces::PolyminoSettings& settings, int segments,
                                          const LabelFont& font, bool bottom) {
  std::vector<PlannedLabel> labels;
  for (size_t i = 0; i < drawn.pieces.size(); ++i) {
    const pieces::Piece& piece = drawn.pieces[i];
    // Built only to find and measure the face; the plan keeps the label, not this mesh.
    const Mesh solid = BuildPieceMesh(piece.outline, settings, segments);
    PlannedLabel& planned = labels.emplace_back();
    planned.label = PlacePieceLabel(
        solid, piece.cells, drawn.drawing.height, settings.PolyminoSquareSize,
        ShapeLabel(font, pieces::PieceName(drawn.Character(i), piece.value)), bottom);
    if (std::string why = UnreadableReason(planned.label); !why.empty()) {
      planned.leftOut = "piece " + pieces::PieceNameInText(drawn.Character(i), piece.value) +
                        " has no label: " + why;
      // Emptied so that the entry carries a reason or a label, not both; it stays in the list to
      // keep labels[i] matching drawn.pieces[i].
      planned.label = {};
    }
  }
  return labels;
}

std::vector<PlannedLabel> PlanTrayMapLabels(const pieces::DrawnPieces& drawn, double squareSize,
                                            const std::vector<std::vector<Point2>>& floor,
                                            const LabelFont& font) {
  std::vector<PlannedLabel> labels;
  for (size_t i = 0; i < drawn.pieces.size(); ++i) {
    const pieces::Piece& piece = drawn.pieces[i];
    // The piece's footprint, counter-clockwise: its outline runs clockwise.
    std::vector<Point2> footprint;
    // The map needs no solid: the outline itself serves as the face to fit into.
    for (const pieces::OutlineVertex& v : piece.outline.vertices) footprint.push_back({v.x, v.y});
    std::reverse(footprint.begin(), footprint.end());
    const std::vector<Point2> centres = CellCentres(piece.cells, drawn.drawing.height, squareSize);
    PlannedLabel& planned = labels.emplace_back();
    planned.label = FitLabel(ShapeLabel(font, pieces::PieceName(drawn.Character(i), piece.value)),
                             footprint, FarthestFromEdges(footprint, centres), LabelMargin, false);
    const std::string name = "piece " + pieces::PieceNameInText(drawn.Character(i), piece.value);
    // The margin from the floor's outlines is tested only for a label that is readable, so one
    // reason is given at most.
    if (std::string why = UnreadableReason(planned.label); !why.empty()) {
      planned.leftOut = name + " has no label: " + why;
    } else if (!KeepsMarginFromOutlines(planned.label.contours, floor, LabelMargin)) {
      planned.leftOut = name + " has no label on the tray: it would meet an island";
    }
    if (!planned.leftOut.empty()) planned.label = {};
  }
  return labels;
}

std::string CubeLabelDepthFault(const pieces::PolycubeSet& set, double depth) {
  const double gap = pieces::PieceFormOf({set.PolyminoType, set.PolyminoSquareSize, 0, 0}).gap;
  // One cube less the gap on both sides: squares of 10 with a gap of 0.5 leave 9, and a depth of 9
  // is refused.
  const double layer = set.PolyminoSquareSize - 2 * gap;
  if (depth < layer) return "";
  char line[160];
  std::snprintf(line, sizeof line,
                "labels %g mm deep would reach through a cube: they must stay under %g mm", depth,
                layer);
  return line;
}

std::vector<PlannedLabel> PlanCubeLabels(const pieces::PolycubeSet& set, int segments,
                                         const LabelFont& font) {
  const double size = set.PolyminoSquareSize;
  std::vector<PlannedLabel> labels;
  for (const pieces::PolycubePiece& piece : set.drawing.pieces) {
    // The label is fitted to the piece as turned here, so it suits only a solid built from cubes
    // turned the same way.
    const std::vector<pieces::Cube> cubes = TurnedInPlace(piece.cubes, BedTurn(piece.cubes));
    const Mesh solid = BuildCubePieceMesh(cubes, set.PolyminoType, size, segments);
    // The cubes of the top layer as the cells of a drawing, its rows counted from the far end.
    int32_t top = cubes[0].z, far = cubes[0].y;
    // Starting from the first cube means that a piece must have at least one.
    for (const pieces::Cube& c : cubes) top = std::max(top, c.z), far = std::max(far, c.y);
    std::vector<pieces::DrawingCell> cells;
    for (const pieces::Cube& c : cubes) {
      // CellCentres undoes this flip when given far + 1 as the height: with far 4, a cube at y 2
      // becomes row 2, and its centre lies at (5 - 2 - 0.5) = 2.5 squares, the middle of that
      // cube.
      if (c.z == top) cells.push_back({far - c.y, c.x});
    }
    const std::string name = "piece " + pieces::PieceNameInText(piece.character, piece.value);
    PlannedLabel& planned = labels.emplace_back();
    // Asked before placing, because PlacePieceLabel would only return an empty label and the true
    // reason would be lost.
    if (FlatFaceRing(solid, BoundingBox(solid).max.z, false).empty()) {
      planned.leftOut = name + " has no label: its face up is in more than one part";
      continue;
    }
    planned.label =
        PlacePieceLabel(solid, cells, far + 1, size,
                        ShapeLabel(font, pieces::PieceName(piece.character, piece.value)), false);
    if (std::string why = UnreadableReason(planned.label); !why.empty()) {
      planned.leftOut = name + " has no label: " + why;
      planned.label = {};
    }
  }
  return labels;
}

}  // namespace mesh
