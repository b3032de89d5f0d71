// A piece's label: where it goes on the piece's top or bottom face, and its pocket cut into
// the piece's solid.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/engraved_label.h"
#include "pieces/piece_scan.h"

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

}  // namespace mesh
