/*
 * Turns a font file's outlines into label glyphs in stages: FreeType walks each outline through
 * the callbacks, which gather straight-edged contours in a Flattener; Clipper unites these on an
 * integer grid; and LoadFontFile divides by the em and measures the strokes. Points, advances and
 * the em carry the same integer factor until that division, where it cancels out. The callbacks
 * share state only through the user pointer, a fresh Flattener for each glyph. Finding the default
 * font's path through fontconfig is separate and reads no outlines.
 */
#include "mesh/font_file.h"

#include <ft2build.h>

#include <fontconfig/fontconfig.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <memory>

#include <clipper.hpp>

namespace mesh {

namespace {

// Collects a glyph's contours from FreeType's outline in font units, curves cut into straight
// pieces that stay within the tolerance (in font units) of the curve.
struct Flattener {
  double tolerance;
  std::vector<std::vector<std::array<double, 2>>> contours;
  // The last point added. FreeType's curve callbacks leave out the start of a curve, so this
  // supplies it.
  std::array<double, 2> pen{0, 0};

  void Line(double x, double y) {
    contours.back().push_back({x, y});
    pen = {x, y};
  }
  // A curve of degree 2 or 3 cut into n pieces of equal parameter, where n keeps the chord
  // within the tolerance: at most |B''| h^2 / 8 for a step h.
  void Curve(const std::vector<std::array<double, 2>>& p) {
    // The second derivative of a Bezier curve is at most degree * (degree - 1) times its largest
    // second difference. For a conic (0, 0), (100, 100), (200, 0) that difference is 200 and bend
    // becomes 400; with a tolerance of 1 this gives sqrt(50), so 8 pieces.
    double bend = 0;
    const size_t degree = p.size() - 1;
    for (size_t i = 0; i + 2 < p.size(); ++i) {
      bend = std::max(bend, std::hypot(p[i][0] - 2 * p[i + 1][0] + p[i + 2][0],
                                       p[i][1] - 2 * p[i + 1][1] + p[i + 2][1]));
    }
    bend *= static_cast<double>(degree * (degree - 1));
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(bend / (8 * tolerance)))));
    // Starts at 1 because the curve's start is already in the contour. At k = n, s is 0 and the
    // point is exactly the curve's end, which even a bend of 0 still adds.
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / n, s = 1 - t;
      double x, y;
      if (degree == 2) {
        x = s * s * p[0][0] + 2 * s * t * p[1][0] + t * t * p[2][0];
        y = s * s * p[0][1] + 2 * s * t * p[1][1] + t * t * p[2][1];
      } else {
        x = s * s * s * p[0][0] + 3 * s * s * t * p[1][0] + 3 * s * t * t * p[2][0] +
            t * t * t * p[3][0];
        y = s * s * s * p[0][1] + 3 * s * s * t * p[1][1] + 3 * s * t * t * p[2][1] +
            t * t * t * p[3][1];
      }
      Line(x, y);
    }
  }
};

Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }
std::array<double, 2> At(const FT_Vector* v) {
  return {static_cast<double>(v->x), static_cast<double>(v->y)};
}

int MoveTo(const FT_Vector* to, void* user) {
  Of(user).contours.emplace_back();
  Of(user).Line(At(to)[0], At(to)[1]);
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  Of(user).Line(At(to)[0], At(to)[1]);
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  Of(user).Curve({Of(user).pen, At(control), At(to)});
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  Of(user).Curve({Of(user).pen, At(c1), At(c2), At(to)});
  return 0;
}

// The filled region of the contours by the non-zero rule (TrueType's and PostScript's), as
// contours that neither cross nor touch: outer ones counter-clockwise, holes clockwise.
std::vector<std::vector<std::array<int64_t, 2>>> United(
    const std::vector<std::vector<std::array<double, 2>>>& contours) {
  ClipperLib::Paths paths;
  for (const auto& contour : contours) {
    ClipperLib::Path& path = paths.emplace_back();
    for (const auto& p : contour) {
      path.emplace_back(std::llround(p[0] * IntegerUnitsPerFontUnit),
                        std::llround(p[1] * IntegerUnitsPerFontUnit));
    }
  }
  ClipperLib::Clipper clipper;
  // Without this, Clipper may return contours that touch themselves at a vertex.
  clipper.StrictlySimple(true);
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  ClipperLib::Paths united;
  // Clipper sets the direction of its output itself, so fonts that wind their outer contours
  // clockwise come out the same way round.
  clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  ClipperLib::CleanPolygons(united);
  std::vector<std::vector<std::array<int64_t, 2>>> result;
  for (const ClipperLib::Path& path : united) {
    // Cleaning can collapse a sliver to fewer than three points, which bound no region.
    if (path.size() < 3) continue;
    auto& contour = result.emplace_back();
    for (const ClipperLib::IntPoint& p : path) contour.push_back({p.X, p.Y});
  }
  return result;
}

}  // namespace

// After a false result glyphs may hold the characters before the one that failed, so the outputs
// count only after true.
bool ReadFontGlyphs(const std::string& path, std::vector<IntegerGlyph>* glyphs, int64_t* em,
                    std::string* err) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    *err = "FreeType cannot start";
    return false;
  }
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library,
                                                                            FT_Done_FreeType);
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    *err = path + " is no font file that FreeType reads";
    return false;
  }
  // Declared after libraryOwner so that it is destroyed first: closing the library frees its
  // faces, and a face must not be released again afterwards.
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, FT_Done_Face);
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    *err = path + " has no outlines: a label needs a scalable font";
    return false;
  }
  *em = static_cast<int64_t>(face->units_per_EM) * IntegerUnitsPerFontUnit;
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  glyphs->clear();
  for (char c = LabelFont::First; c <= LabelFont::Last; ++c) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(c),
                     FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      *err = path + " has no outline for the character " + std::string(1, c);
      return false;
    }
    // The tolerance is 1 font unit for an em of 2048, about 0.49 for one of 1000.
    Flattener flattener{face->units_per_EM * FlatteningOfEm, {}, {0, 0}};
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &flattener);
    glyphs->push_back({c, static_cast<int64_t>(face->glyph->advance.x) * IntegerUnitsPerFontUnit,
                       United(flattener.contours)});
  }
  return true;
}

std::optional<LabelFont> LoadFontFile(const std::string& path, std::string* err) {
  std::vector<IntegerGlyph> glyphs;
  int64_t em = 0;
  if (!ReadFontGlyphs(path, &glyphs, &em, err)) return std::nullopt;
  LabelFont font;
  const double scale = static_cast<double>(em);
  for (const IntegerGlyph& integer : glyphs) {
    GlyphOutline& glyph = font.glyphs[static_cast<size_t>(integer.character - LabelFont::First)];
    // An advance of 1024 in an em of 2048 font units arrives as 65536 over 131072, which is 0.5.
    glyph.advance = static_cast<double>(integer.advance) / scale;
    for (const auto& contour : integer.contours) {
      std::vector<Point2>& points = glyph.contours.emplace_back();
      for (const auto& p : contour) {
        points.push_back({static_cast<double>(p[0]) / scale, static_cast<double>(p[1]) / scale});
      }
    }
    glyph.thinnest = ThinnestStroke(glyph.contours);
  }
  return font;
}

std::string DefaultFontFile() {
  std::string file;
  if (!FcInit()) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* name = nullptr;
  FcChar8* found = nullptr;
  // Fontconfig offers its nearest font even when the wanted one is absent, so the family name has
  // to be compared.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(name)) == "DejaVu Sans" &&
      FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch) {
    // found points into match's own memory, so the path is copied before match is destroyed.
    file = reinterpret_cast<const char*>(found);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace mesh
