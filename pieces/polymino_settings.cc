#include "pieces/polymino_settings.h"

#include "textscan/key_lookup.h"

namespace pieces {

PolyminoSettings ReadPolyminoSettings(const InputText& text) {
  PolyminoSettings settings;
  settings.PolyminoType =
      RequireKeyInteger(text, "PolyminoType", "error: you must define PolyminoType");
  settings.PolyminoSquareSize =
      RequireKeyDecimal(text, "PolyminoSquareSize", "error: you must define PolyminoSquareSize");
  settings.PolyminoZTop =
      RequireKeyDecimal(text, "PolyminoZTop", "error: you must define PolyminoZTop");
  settings.PolyminoZBottom =
      RequireKeyDecimal(text, "PolyminoZBottom", "error: you must define PolyminoZBottom");
  return settings;
}

}  // namespace pieces
