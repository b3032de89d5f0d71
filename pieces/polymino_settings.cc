/*
 * Reads the settings of a piece file from its text and derives from the type number which edges
 * are shaped and by how much.
 */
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

PieceForm PieceFormOf(const PolyminoSettings& settings) {
  const int32_t type = settings.PolyminoType;
  PieceForm form;
  form.inset = type > 1;
  // Type 4 rounds only the top edges, types 6 and 7 both top and bottom, and type 8 only the
  // bottom. Type 3 is inset but not rounded, and has the gap because it is odd.
  form.rounded = type > 3;
  form.roundBottom = form.rounded && type > 5;
  form.roundTop = form.rounded && type <= 7;
  form.useHG = UseHG(settings);
  form.er = form.inset ? settings.PolyminoSquareSize / 10 : 0.0;
  form.gap = form.useHG ? PieceGap : 0.0;
  return form;
}

}  // namespace pieces
