/*
 * Builds a one-piece solid with its label cut in, writes the same pocket as an OpenSCAD statement,
 * and bounds how far the two label outlines can differ. LabelPiece comes first: it fills the
 * LabelledPiece whose text, placement, face height and depth LabelPocketScad turns into the
 * statement. LabelOutlineDeviation uses that text and the label's scale, walking the glyph
 * outlines through FreeType callbacks that share one CurveDeviation.
 */
#include "tests/render/labelled_piece.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mesh/font_file.h"
#include "mesh/label_font.h"
#include "mesh/piece_label.h"
#include "mesh/piece_mesh.h"
#include "pieces/drawn_pieces.h"
#include "textscan/input_text.h"

bool LabelPiece(const char* path, int32_t fn, bool bottom, double depth, LabelledPiece* out,
                std::string* fault) {
  const InputText text = LoadInputTextOrFail(path);
  out->settings = pieces::ReadPolyminoSettings(text);
  const pieces::DrawnPieces drawn = pieces::ReadDrawnPieces(text, out->settings.PolyminoSquareSize);
  if (drawn.pieces.size() != 1) {
    *fault = std::string(path) + " has " + std::to_string(drawn.pieces.size()) + " pieces, not one";
    return false;
  }
  const pieces::Piece& piece = drawn.pieces[0];
  out->text = pieces::PieceName(drawn.Character(0), piece.value);
  out->bottom = bottom;
  out->depth = depth;
  out->solid = mesh::BuildPieceMesh(piece.outline, out->settings, fn);
  const mesh::Box box = mesh::BoundingBox(out->solid);
  // Face height and label placement both come from the still uncut solid; the engraving below
  // changes it in place.
  out->faceZ = bottom ? box.min.z : box.max.z;
  out->label = mesh::PlacePieceLabel(out->solid, piece.cells, drawn.drawing.height,
                                     out->settings.PolyminoSquareSize,
                                     mesh::ShapeLabel(mesh::DefaultLabelFont(), out->text), bottom);
  // Tested before engraving, so a label that is too small leaves out->solid without a pocket,
  // though out is otherwise filled.
  if (out->label.height < mesh::LeastLabelHeight || out->label.stroke < mesh::LeastLabelStroke) {
    *fault = "the label " + out->text + " would be left out";
    return false;
  }
  mesh::EngravePieceLabel(out->solid, out->label, bottom, depth);
  return true;
}

std::string LabelPocketScad(const LabelledPiece& piece) {
  // OpenSCAD's text() makes its em size / 0.72 (FreeType's size in points at 100 dots an
  // inch), its origin the pen's start on the baseline with these alignments.
  std::string quoted;
  for (const char c : piece.text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  // The extra 1 mm sticks out of the face, so the difference leaves no coincident surfaces there.
  // With depth 0.4, a top face at 5 gives 4.6 to 6, and a bottom face at 0 gives -1 to 0.4.
  const double bottomZ = piece.bottom ? piece.faceZ - 1 : piece.faceZ - piece.depth;
  char line[512];
  std::snprintf(line, sizeof line,
                "translate([%.17g, %.17g, %.17g]) linear_extrude(height = %.17g) %s"
                "text(\"%s\", size = %.17g, font = \"DejaVu Sans:style=Bold\", halign = \"left\", "
                "valign = \"baseline\", $fn = %d);\n",
                piece.label.origin.x, piece.label.origin.y, bottomZ, piece.depth + 1,
                piece.bottom ? "mirror([1, 0, 0]) " : "", quoted.c_str(), 0.72 * piece.label.scale,
                TextFn);
  return line;
}

namespace {

// The largest distance of a quadratic curve from its chords in TextCurvePieces equal steps
// of its parameter: a quarter of |p0 - 2 p1 + p2| over the steps squared.
struct CurveDeviation {
  // The pen's current point, which FreeType does not pass to the callbacks, so each one must leave
  // it at its end point.
  FT_Vector last{0, 0};
  double largest = 0;
};

int MoveTo(const FT_Vector* to, void* user) {
  static_cast<CurveDeviation*>(user)->last = *to;
  return 0;
}

int LineTo(const FT_Vector* to, void* user) { return MoveTo(to, user); }

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* deviation = static_cast<CurveDeviation*>(user);
  // For points (0,0), (50,100), (100,0) the second difference is (0,-200), so with 5 steps the
  // deviation is 200 / (4 * 25) = 2 font units.
  const double x = static_cast<double>(deviation->last.x - 2 * control->x + to->x);
  const double y = static_cast<double>(deviation->last.y - 2 * control->y + to->y);
  deviation->largest =
      std::max(deviation->largest, std::hypot(x, y) / (4.0 * TextCurvePieces * TextCurvePieces));
  deviation->last = *to;
  return 0;
}

int CubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) {
  // A nonzero return stops FT_Outline_Decompose, which makes LabelOutlineDeviation report failure
  // instead of too small a bound.
  return 1;  // DejaVu's glyphs have quadratic curves only
}

}  // namespace

double LabelOutlineDeviation(const LabelledPiece& piece, std::string* fault) {
  const std::string path = mesh::DefaultFontFile();
  FT_Library library;
  if (path.empty() || FT_Init_FreeType(&library) != 0) {
    *fault = "no DejaVu Sans Bold through fontconfig and FreeType";
    return -1;
  }
  FT_Face face;
  // Stays negative unless every character is read; zero is a valid result, for glyphs of straight
  // lines only.
  double theirs = -1;
  if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
    CurveDeviation deviation;
    const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    bool read = true;
    for (const char c : piece.text) {
      // Unscaled loading keeps the points in font units, so dividing by units_per_EM below gives a
      // fraction of the em.
      read = read && FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_NO_SCALE) == 0 &&
             FT_Outline_Decompose(&face->glyph->outline, &funcs, &deviation) == 0;
    }
    if (read) theirs = deviation.largest / face->units_per_EM;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  if (theirs < 0) {
    *fault = "FreeType cannot read the curves of " + piece.text + " in " + path;
    return -1;
  }
  // Ours: flattened within FlatteningOfEm, then rounded to whole units of the table.
  const double ours = mesh::FlatteningOfEm + 1.0 / 131072;
  // Both deviations are measured from the exact curve, so their sum bounds the gap between the two
  // outlines; the scale turns ems into mm.
  return (ours + theirs) * piece.label.scale;
}
