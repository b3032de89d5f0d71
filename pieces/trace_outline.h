// The outline of one piece: a walk once around its edge on the doubled grid that records a
// corner wherever the walk changes direction.
#pragma once

#include <cstdint>
#include <vector>

namespace pieces {

// What the writers need to know about a corner besides its coordinates.
using CornerFlags = uint8_t;

// An inner corner: the walk turned counter-clockwise here. Clear at outer corners.
inline constexpr CornerFlags CornerConcave = 0x01;
// Moving the corner into the piece goes towards +x when set, -x when clear.
inline constexpr CornerFlags CornerInwardX = 0x02;
// Moving the corner into the piece goes towards +y when set, -y when clear.
inline constexpr CornerFlags CornerInwardY = 0x04;
// Never set in an outline: the writers add it for points on the bottom face, whose inside
// lies towards +z.
inline constexpr CornerFlags CornerInwardZ = 0x08;
// The direction of the edge that leaves the corner, shifted left by 4.
inline constexpr CornerFlags CornerDirection = 0x30;

// Direction of the edge that leaves a corner (see DirectionStepX).
inline int32_t DirectionOf(CornerFlags flags) { return (flags & CornerDirection) >> 4; }

struct OutlineVertex {
  double x;
  double y;
  CornerFlags flags;
};

inline bool IsConcave(const OutlineVertex& vertex) { return vertex.flags & CornerConcave; }

// A closed outline, clockwise seen from above: the edge from vertex k leads to vertex k+1,
// and the edge from the last vertex back to vertex 0. Vertex 0 is the upper-left corner of
// the piece's first cell and always has the flags CornerInwardX (outer, leaving towards +x).
// Holes are not traced: the outline goes around whatever the piece encloses.
struct PieceOutline {
  std::vector<OutlineVertex> vertices;

  int32_t Count() const { return static_cast<int32_t>(vertices.size()); }
};

// Walks around the piece of the given value whose upper-left sub-cell is (x0, y0): x0 and
// y0 odd, nothing non-zero above it or to its left. Only sub-cells that hold exactly the
// value count as the piece. Reads DoubledGrid, SubColumnX and SubRowY; changes nothing.
PieceOutline TraceOutline(int32_t x0, int32_t y0, int8_t value);

}  // namespace pieces
