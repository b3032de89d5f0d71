// Labels engraved into a flat face: the text laid out from a label font, placed and scaled on
// the face, and the face rebuilt around a pocket of the label's shape (AddEngravedFace below).
#pragma once

#include <string_view>
#include <vector>

#include "mesh/label_font.h"
#include "mesh/mesh.h"

namespace mesh {

// A text in em units: its glyphs side by side on the baseline, each at least a twentieth of
// the em from the one before, so that no two touch.
struct LabelShape {
  std::vector<std::vector<Point2>> contours;  // as GlyphOutline's
  Point2 inkMin{0, 0}, inkMax{0, 0};          // the box of the contours
  double thinnest = 0;                        // the thinnest stroke of its glyphs
};
// Characters without a glyph in the font are left out.
LabelShape ShapeLabel(const LabelFont& font, std::string_view text);

// A label on a face, in mm: contours counter-clockwise seen from above around the pocket's
// region (holes clockwise).
struct FaceLabel {
  std::vector<std::vector<Point2>> contours;
  double scale = 0;   // mm per em
  double height = 0;  // of the ink box
  double stroke = 0;  // the thinnest stroke
  // Where the text's origin, the pen's start on the baseline, lands: the label is the text
  // scaled by scale about it, and mirrored in x there where it is for a face that looks down.
  Point2 origin{0, 0};
};

// Of the points, the one farthest from the polygon's edges; the first of equals.
Point2 FarthestFromEdges(const std::vector<Point2>& polygon, const std::vector<Point2>& points);

// The label as large as fits on the face (its outline counter-clockwise from above) with every
// point of it at least margin from the face's edges, its ink box centred on centre, upright
// along y. mirrored: for a face that looks down, so that the label reads right seen from
// below. A scale of 0 where nothing fits.
FaceLabel FitLabel(const LabelShape& shape, const std::vector<Point2>& face, Point2 centre,
                   double margin, bool mirrored);

// Appends the flat face whose outline is the ring of vertices (counter-clockwise seen from
// above, all at one height) with the label cut into the solid as a pocket depth deep: the
// face around the label, the pocket's straight walls and its flat floor. down: the face looks
// down (the solid lies above it) and the pocket goes up. The label lies inside the ring and
// touches neither it nor itself.
void AddEngravedFace(Mesh& mesh, const std::vector<uint32_t>& ring,
                     const std::vector<std::vector<Point2>>& label, double depth, bool down);

// The same for a face of several outlines, each a ring as above, with the face on its left:
// outer outlines counter-clockwise, those of holes clockwise, seen from above.
void AddEngravedFaces(Mesh& mesh, const std::vector<std::vector<uint32_t>>& rings,
                      const std::vector<std::vector<Point2>>& label, double depth, bool down);

// The outlines of the mesh's flat faces at height z that look up (or down), with the faces on
// their left seen from above; empty when they do not chain into loops that touch nowhere.
std::vector<std::vector<uint32_t>> FlatFaceOutlines(const Mesh& mesh, double z, bool down);

// Whether every contour of the label lies inside the region of the outlines (odd winding) and
// keeps margin from every edge of them.
bool KeepsMarginFromOutlines(const std::vector<std::vector<Point2>>& label,
                             const std::vector<std::vector<Point2>>& outlines, double margin);

// Replaces the triangles of those faces by the faces with the label engraved.
void EngraveFlatFaces(Mesh& mesh, const std::vector<std::vector<uint32_t>>& rings, double z,
                      bool down, const std::vector<std::vector<Point2>>& label, double depth);

// The outline of the mesh's flat face at height z that looks up (or down): its vertices,
// counter-clockwise seen from above. Empty when the triangles of that face do not have one
// outline.
std::vector<uint32_t> FlatFaceRing(const Mesh& mesh, double z, bool down);

// Replaces the triangles of that face by the face with the label engraved (AddEngravedFace).
void EngraveFlatFace(Mesh& mesh, const std::vector<uint32_t>& ring, double z, bool down,
                     const std::vector<std::vector<Point2>>& label, double depth);

}  // namespace mesh
