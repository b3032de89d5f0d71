// Label fonts read from font files: FreeType's outlines of the printable ASCII glyphs,
// flattened and united with Clipper. Native builds only; the WebAssembly build has the
// compiled-in default font alone (font_file_none.cc).
#pragma once

#include <optional>
#include <string>

#include "mesh/label_font.h"

namespace mesh {

// Flattened curves lie within this fraction of the em from the font's own: 0.01 mm for an
// em of up to 20 mm.
inline constexpr double FlatteningOfEm = 1.0 / 2048;

// A glyph's outline before it is scaled to the em: in the font's units, multiplied by
// IntegerUnitsPerFontUnit and rounded, as Clipper's integer points hold it.
struct IntegerGlyph {
  char character;
  int64_t advance;
  std::vector<std::vector<std::array<int64_t, 2>>> contours;
};
inline constexpr int64_t IntegerUnitsPerFontUnit = 64;

// The font file's printable ASCII glyphs, united, with the em in integer units; or false with
// the reason in err.
bool ReadFontGlyphs(const std::string& path, std::vector<IntegerGlyph>* glyphs, int64_t* em,
                    std::string* err);

// The same, as a label font.
std::optional<LabelFont> LoadFontFile(const std::string& path, std::string* err);

// The file of DejaVu Sans Bold that fontconfig finds, or an empty string.
std::string DefaultFontFile();

}  // namespace mesh
