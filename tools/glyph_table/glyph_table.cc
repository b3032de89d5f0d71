// Writes the table of the default label font (mesh/default_font_glyphs.inc) to standard
// output: the printable ASCII glyphs of DejaVu Sans Bold, read with FreeType, flattened and
// united with Clipper, in integer units. The table test runs it and compares.
//
//   glyph_table [FONT_FILE] > mesh/default_font_glyphs.inc
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "mesh/font_file.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : mesh::DefaultFontFile();
  if (path.empty()) {
    std::fprintf(stderr, "glyph_table: fontconfig finds no DejaVu Sans Bold\n");
    return 1;
  }
  std::vector<mesh::IntegerGlyph> glyphs;
  int64_t em = 0;
  std::string err;
  if (!mesh::ReadFontGlyphs(path, &glyphs, &em, &err)) {
    std::fprintf(stderr, "glyph_table: %s\n", err.c_str());
    return 1;
  }
  std::printf(
      "// The printable ASCII glyphs of DejaVu Sans Bold, flattened within 1/2048 of the em\n"
      "// and united, in 1/%" PRId64
      " of the em. Written by tools/glyph_table from the\n"
      "// Debian font (fonts-dejavu-core); do not edit. The font's licence is in\n"
      "// mesh/default_font_glyphs.LICENSE.\n\n",
      em);
  std::printf(
      "struct DefaultGlyph {\n  char character;\n  double advance, thinnest;\n"
      "  uint32_t firstContour, contours;\n};\n\n");
  std::printf("constexpr double DefaultUnitsPerEm = %" PRId64 ";\n\n", em);
  std::printf("constexpr DefaultGlyph DefaultGlyphs[] = {\n");
  uint32_t contour = 0;
  for (const mesh::IntegerGlyph& glyph : glyphs) {
    std::vector<std::vector<mesh::Point2>> contours;
    for (const auto& c : glyph.contours) {
      auto& points = contours.emplace_back();
      for (const auto& p : c) {
        points.push_back({static_cast<double>(p[0]), static_cast<double>(p[1])});
      }
    }
    const auto thinnest = static_cast<int64_t>(std::floor(mesh::ThinnestStroke(contours)));
    const char* quote = glyph.character == '\'' || glyph.character == '\\' ? "\\" : "";
    std::printf("    {'%s%c', %" PRId64 ", %" PRId64 ", %u, %zu},\n", quote, glyph.character,
                glyph.advance, thinnest, contour, glyph.contours.size());
    contour += static_cast<uint32_t>(glyph.contours.size());
  }
  std::printf("};\n\nconstexpr uint32_t DefaultContourStarts[] = {\n    0,\n");
  uint32_t point = 0;
  for (const mesh::IntegerGlyph& glyph : glyphs) {
    for (const auto& c : glyph.contours) {
      point += static_cast<uint32_t>(c.size());
      std::printf("    %u,\n", point);
    }
  }
  std::printf("};\n\nconstexpr int32_t DefaultPoints[] = {\n");
  for (const mesh::IntegerGlyph& glyph : glyphs) {
    for (const auto& c : glyph.contours) {
      std::string line = "   ";
      for (const auto& p : c) {
        char pair[48];
        std::snprintf(pair, sizeof pair, " %" PRId64 ", %" PRId64 ",", p[0], p[1]);
        if (line.size() + std::string(pair).size() > 100) {
          std::printf("%s\n", line.c_str());
          line = "   ";
        }
        line += pair;
      }
      std::printf("%s\n", line.c_str());
    }
  }
  std::printf("};\n");
  return 0;
}
