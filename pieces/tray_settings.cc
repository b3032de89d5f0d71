/*
 * Fills one settings struct from a single input text; the calls run in a fixed order, so when
 * several of the tray's keys are missing, the error names the earliest one called.
 */
#include "pieces/tray_settings.h"

#include "textscan/key_lookup.h"

namespace pieces {

TraySettings ReadTraySettings(const InputText& text) {
  TraySettings settings;
  settings.pieces = ReadPolyminoSettings(text);
  settings.TrayWall = RequireKeyDecimal(text, "TrayWall", "error: you must define TrayWall");
  settings.TrayFloor = RequireKeyDecimal(text, "TrayFloor", "error: you must define TrayFloor");
  settings.TrayDepth = RequireKeyDecimal(text, "TrayDepth", "error: you must define TrayDepth");
  settings.TrayGap = RequireKeyDecimal(text, "TrayGap", "error: you must define TrayGap");
  return settings;
}

}  // namespace pieces
