// The volume of the tray that traygen describes, worked out from the drawing cell by cell:
// the expected value of its render tests.
#pragma once

#include <string>

#include "testsupport/piece_measure.h"

namespace testsupport {

struct TraySizes {
  double cell;   // PolyminoSquareSize
  double wall;   // TrayWall
  double floor;  // TrayFloor
  double depth;  // TrayDepth
  double gap;    // TrayGap
};

// The volume of the tray for the drawing's piece cells, rendered with fn facets per full
// circle (a multiple of 4). Where the closed forms below do not hold (a wall so thick or a gap
// so wide that the outline of one part would meet itself), says why in refusal and returns 0.
double TrayVolume(const CellRows& drawing, const TraySizes& sizes, int fn, std::string& refusal);

// The area that a notch of radius r, drawn as OpenSCAD's polygon of fn corners around its
// centre on the cavity's edge, cuts from a straight wall of thickness w beyond that edge.
double NotchArea(double r, double w, int fn);

}  // namespace testsupport
