// The settings of a tray, read from the same file as its pieces.
#pragma once

#include "pieces/polymino_settings.h"
#include "textscan/input_text.h"

namespace pieces {

struct TraySettings {
  PolyminoSettings pieces;  // cell size and heights of the pieces that stand in the tray
  double TrayWall;          // thickness of the wall around the cavity
  double TrayFloor;         // thickness of the floor under it
  double TrayDepth;         // depth of the cavity, from its floor at PolyminoZBottom
  double TrayGap;           // clearance between the region's outline and the cavity's walls
};

// Reads the four piece settings as piecegen does, then TrayWall, TrayFloor, TrayDepth and
// TrayGap; ends the run with "error: you must define NAME" at the first one missing.
TraySettings ReadTraySettings(const InputText& text);

}  // namespace pieces
