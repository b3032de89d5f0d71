// A piece's label: where it goes on the piece's top or bottom face, and its pocket cut into
// the piece's solid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh/engraved_label.h"
#include "mesh/label_font.h"
#include "pieces/drawn_pieces.h"
#include "pieces/piece_scan.h"
#include "pieces/polycube_drawing.h"
#include "pieces/polymino_settings.h"

namespace mesh {

// Labels stay this far from the face's edge, and below this height or stroke they are left
// out: a 0.4 mm stroke is one nozzle's line.
inline constexpr double LabelMargin = 0.8;
inline constexpr double LeastLabelHeight = 3;
inline constexpr double LeastLabelStroke = 0.4;

// The label on the flat top (or bottom) face of a piece's solid: centred on the centre of the
// piece's cell farthest from the face's edge, upright along the drawing's rows, as large as
// fits LabelMargin inside the face. Cells are those of a drawing of the given height, of the
// given size. A scale of 0 where the solid has no flat face of one outline or nothing fits.
FaceLabel PlacePieceLabel(const Mesh& solid, const std::vector<pieces::DrawingCell>& cells,
                          int32_t drawingHeight, double squareSize, const LabelShape& shape,
                          bool bottom);

// Cuts the label, as PlacePieceLabel placed it on this very solid, depth deep into its face.
void EngravePieceLabel(Mesh& solid, const FaceLabel& label, bool bottom, double depth);

// Why a label is too small to read ("it would be 2.50 mm high, less than 3 mm"), or empty:
// lower than LeastLabelHeight, or with strokes thinner than LeastLabelStroke.
std::string UnreadableReason(const FaceLabel& label);

// Why labels depth deep do not fit the pieces of these settings, or empty: a pocket may reach
// neither the other face nor the edge that rounds or chamfers it (PieceFormOf).
std::string PieceLabelDepthFault(const pieces::PolyminoSettings& settings, double depth);

// A label as planned: placed, or left out (a scale of 0) with why, as a line would say it
// ("piece A has no label: ...").
struct PlannedLabel {
  FaceLabel label;
  std::string leftOut;
};

// The label of each drawn piece, its name in the font, on the top (or bottom) face of the
// solid that BuildPieceMesh makes of it with the settings and segments; left out where it
// would be too small to read.
std::vector<PlannedLabel> PlanPieceLabels(const pieces::DrawnPieces& drawn,
                                          const pieces::PolyminoSettings& settings, int segments,
                                          const LabelFont& font, bool bottom);

// The label of each drawn piece, cells of squareSize, on its tray's floor where the piece
// stands (so that the tray of a solved drawing shows its solution): as large as fits the
// piece's footprint, centred on its cell farthest from the footprint's edges. floor: the
// floor's outlines, as FlatFaceOutlines gives them. Left out where it would be too small to
// read, or come nearer than LabelMargin to the floor's outlines (an island).
std::vector<PlannedLabel> PlanTrayMapLabels(const pieces::DrawnPieces& drawn, double squareSize,
                                            const std::vector<std::vector<Point2>>& floor,
                                            const LabelFont& font);

// The same for the pieces of a polycube set: why labels depth deep do not fit its cubes (a
// pocket may not reach through one), or empty.
std::string CubeLabelDepthFault(const pieces::PolycubeSet& set, double depth);

// Each polycube piece's label on its face up on the plate, placed on the piece turned as the
// plate lays it (BedTurn) and built with segments; left out where that face is in more than
// one part or the label would be too small to read.
std::vector<PlannedLabel> PlanCubeLabels(const pieces::PolycubeSet& set, int segments,
                                         const LabelFont& font);

}  // namespace mesh
