#include "pieces/trace_outline.h"

#include "pieces/doubled_grid.h"

namespace pieces {

namespace {

// Where the walk turned from direction d to direction e at sub-cell (x, y).
OutlineVertex Corner(int32_t x, int32_t y, int32_t d, int32_t e) {
  CornerFlags flags = static_cast<CornerFlags>(e << 4);
  if (((e - d) & 3) != 1) flags |= CornerConcave;
  if (x % 2 == 1) flags |= CornerInwardX;
  if (y % 2 == 0) flags |= CornerInwardY;
  return {SubColumnX[x - 1], SubRowY[y - 1], flags};
}

}  // namespace

PieceOutline TraceOutline(int32_t x0, int32_t y0, int8_t value) {
  PieceOutline outline;
  outline.vertices.push_back({SubColumnX[x0 - 1], SubRowY[y0 - 1], 0});
  int32_t x = x0;
  int32_t y = y0;
  int32_t d = 0;
  do {
    x += DirectionStepX[d];
    y += DirectionStepY[d];
    // Counter-clockwise, straight on, clockwise, back: the first neighbour of the piece.
    // The sub-cell the walk came from holds the value, so one of them always does.
    int32_t e = d;
    for (int32_t turn : {3, 0, 1, 2}) {
      e = (d + turn) & 3;
      if (DoubledGrid[x + DirectionStepX[e]][y + DirectionStepY[e]] == value) break;
    }
    if (e != d) outline.vertices.push_back(Corner(x, y, d, e));
    d = e;
  } while (x != x0 || y != y0);
  // The walk ends with its turn from up to right at the start, which repeats vertex 0:
  // vertex 0 takes that corner's flags.
  outline.vertices.front().flags = outline.vertices.back().flags;
  outline.vertices.pop_back();
  return outline;
}

}  // namespace pieces
