// Where no font library is built in (the WebAssembly engine): only the default font.
#include "mesh/font_file.h"

namespace mesh {

bool ReadFontGlyphs(const std::string& path, std::vector<IntegerGlyph>*, int64_t*,
                    std::string* err) {
  *err = "--font " + path + ": fonts from files are not available here, only the default font";
  return false;
}

std::optional<LabelFont> LoadFontFile(const std::string& path, std::string* err) {
  std::vector<IntegerGlyph> glyphs;
  int64_t em = 0;
  ReadFontGlyphs(path, &glyphs, &em, err);
  return std::nullopt;
}

std::string DefaultFontFile() { return ""; }

}  // namespace mesh
