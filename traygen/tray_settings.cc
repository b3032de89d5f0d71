/*
 * Reads the piece settings and the tray's own four into one struct, and writes seven of the values
 * as OpenSCAD assignments under the names of their keys.
 */
#include "traygen/tray_settings.h"

#include "textscan/key_lookup.h"
#include "textscan/size_settings.h"

TraySettings ReadTraySettings(const InputText& text) {
  TraySettings settings;
  settings.pieces = ReadPolyminoSettings(text);
  // A missing key ends the run with its message, so of these four the first one missing is
  // reported.
  settings.TrayWall = RequireKeyDecimal(text, "TrayWall", "error: you must define TrayWall");
  settings.TrayFloor = RequireKeyDecimal(text, "TrayFloor", "error: you must define TrayFloor");
  settings.TrayDepth = RequireKeyDecimal(text, "TrayDepth", "error: you must define TrayDepth");
  settings.TrayGap = RequireKeyDecimal(text, "TrayGap", "error: you must define TrayGap");
  return settings;
}

// The names are what OpenSCAD expressions must use, so they have to match the keys exactly.
void WriteTraySettings(const TraySettings& settings) {
  WriteSettingLine("PolyminoSquareSize", settings.pieces.PolyminoSquareSize, " // cell size");
  WriteSettingLine("PolyminoZTop", settings.pieces.PolyminoZTop, "");
  WriteSettingLine("PolyminoZBottom", settings.pieces.PolyminoZBottom, " // the cavity's floor");
  WriteSettingLine("TrayWall", settings.TrayWall, "");
  WriteSettingLine("TrayFloor", settings.TrayFloor, "");
  WriteSettingLine("TrayDepth", settings.TrayDepth, "");
  WriteSettingLine("TrayGap", settings.TrayGap, "");
}
