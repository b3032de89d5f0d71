/*
 * Finds the ring of vertices round a solid's flat top or bottom face, fits a label there about one
 * cell's centre, and cuts its contours in. Engraving works out the height and the ring anew from
 * the solid it changes.
 */
#include "mesh/piece_label.h"

namespace mesh {

namespace {

double FaceHeight(const Mesh& solid, bool bottom) {
  const Box box = BoundingBox(solid);
  return bottom ? box.min.z : box.max.z;
}

}  // namespace

FaceLabel PlacePieceLabel(const Mesh& solid, const std::vector<pieces::DrawingCell>& cells,
                          int32_t drawingHeight, double squareSize, const LabelShape& shape,
                          bool bottom) {
  const std::vector<uint32_t> ring = FlatFaceRing(solid, FaceHeight(solid, bottom), bottom);
  if (ring.empty() || cells.empty()) return {};
  std::vector<Point2> face;
  for (const uint32_t v : ring) face.push_back({solid.vertices[v].x, solid.vertices[v].y});
  std::vector<Point2> centres;
  for (const pieces::DrawingCell& cell : cells) {
    // Rows count downwards while y runs up: in a drawing 3 high with squares of 10, row 1, column
    // 0 is centred on (5, 15).
    centres.push_back(
        {(cell.column + 0.5) * squareSize, (drawingHeight - cell.row - 0.5) * squareSize});
  }
  return FitLabel(shape, face, FarthestFromEdges(face, centres), LabelMargin, bottom);
}

void EngravePieceLabel(Mesh& solid, const FaceLabel& label, bool bottom, double depth) {
  const double z = FaceHeight(solid, bottom);
  const std::vector<uint32_t> ring = FlatFaceRing(solid, z, bottom);
  EngraveFlatFace(solid, ring, z, bottom, label.contours, depth);
}

}  // namespace mesh
