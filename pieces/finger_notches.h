// Where the tray's wall is cut for a finger to reach the pieces.
#pragma once

#include <cstdint>
#include <vector>

namespace pieces {

// A notch: a vertical cylinder from the cavity's floor up through the top of the wall, its axis
// on the cavity's wall line at the middle of an outline edge, so that it cuts through the wall
// beside the pieces that lie along that edge.
struct FingerNotch {
  double x, y;         // middle of the region's edge, in cell units (as TrayRegion)
  int32_t outX, outY;  // the direction out of the region across the edge
};

// One notch at the middle of every straight run of piece cells along each side of the
// region's bounding rectangle: top runs left to right, then the right side top to bottom, the
// bottom left to right and the left side top to bottom. Beyond these edges lies the wall alone,
// a full TrayWall thick, for one part and for several; and a notch of half a cell's radius at
// the middle of a run of whole cells stays within the run's straight stretch of wall, however
// short the run.
std::vector<FingerNotch> PlaceFingerNotches(const int8_t* cells, int32_t width, int32_t height);

}  // namespace pieces
