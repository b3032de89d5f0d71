// The guide rails of the board: ridges along every grid line, between the pieces' cells.
#pragma once

#include <cstdint>

#include "textscan/board_settings.h"

// Writes the modules YGuide() and XGuide(), one line each: a rail along the y axis as long
// as the board is deep, and one along the x axis as long as the board is wide.
void WriteGuideModules();

// Number of rails across a board extent of that many squares: one at every whole number from
// 0 up to and including extent (2.5 gives three, a negative extent none). The count is 64-bit
// so that an extent of 2147483647, the largest setting, still has its last rail counted.
int64_t RailCount(double extent);

// Writes a YGuide() at every x index up to BOARDX, then an XGuide() at every y index up to
// BOARDY, as statements inside the board's union.
void WriteRailPlacements(const BoardSettings& board);
