#include "mesh/diamond_mesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "mesh/fault.h"
#include "mesh/openscad_arcs.h"

namespace mesh {

using pieces::DrawingCell;

namespace {

// The four sides of a cell's square. The band face of a side is the flat part of the band
// on that side, the face a bridge joins; it is kept as its four corners in the order
// start-bottom, end-bottom, end-top, start-top, "start" being the end with the smaller x
// (south and north) or the smaller y (east and west).
enum Side { South, East, North, West };
using BandFace = std::array<uint32_t, 4>;
using BandFaces = std::array<BandFace, 4>;

// The band face corners (as indexes 0..3 of a BandFace) in counter-clockwise order seen from
// outside, for the two sides from which bridges start.
constexpr std::array<int, 4> EastLoop = {0, 1, 2, 3};
constexpr std::array<int, 4> NorthLoop = {1, 0, 3, 2};

// Heights and cross-section coordinates of a cell, in the cell's own frame (its square from
// 0 to SIZE in x and y).
struct CellLevels {
  double lo, ie, oe, hi;  // HG, EDGE+HG, SIZE-EDGE-HG, SIZE-HG
  double z0, z1, z2, z3;  // bottom face, band bottom, band top, top face
};

CellLevels Levels(const SizeSettings& s) {
  return {s.HG, s.EDGE + s.HG, s.SIZE - s.EDGE - s.HG, s.SIZE - s.HG,
          s.HG, s.TBH + s.HG,  s.TBH + s.IBH - s.HG,   s.TBH + s.IBH + s.TBH - s.HG};
}

// The faceted cell: the model's polyhedron of 24 points and 26 faces, point for point. Each
// point is an x, a y and a height, as indexes into CellLevels' (lo, ie, oe, hi) and
// (z0, z1, z2, z3).
struct FacetPoint {
  uint8_t x, y, z;
};
constexpr std::array<FacetPoint, 24> FacetPoints = {{
    {1, 2, 0}, {1, 2, 3}, {0, 2, 1}, {0, 2, 2}, {1, 3, 1}, {1, 3, 2},  // corner 0, SIZE
    {2, 2, 0}, {2, 2, 3}, {2, 3, 1}, {2, 3, 2}, {3, 2, 1}, {3, 2, 2},  // corner SIZE, SIZE
    {2, 1, 0}, {2, 1, 3}, {3, 1, 1}, {3, 1, 2}, {2, 0, 1}, {2, 0, 2},  // corner SIZE, 0
    {1, 1, 0}, {1, 1, 3}, {1, 0, 1}, {1, 0, 2}, {0, 1, 1}, {0, 1, 2},  // corner 0, 0
}};
// The faces as the model lists them, clockwise seen from outside; written reversed. The band
// faces are left out here: they come from FacetBand.
constexpr std::array<std::array<int8_t, 4>, 22> FacetFaces = {{
    {18, 12, 6, 0},   {1, 7, 13, 19},                      // bottom, top
    {4, 2, 0, -1},    {1, 3, 5, -1},    {2, 4, 5, 3},      // corner 0, SIZE
    {10, 8, 6, -1},   {7, 9, 11, -1},   {8, 10, 11, 9},    // corner SIZE, SIZE
    {16, 14, 12, -1}, {13, 15, 17, -1}, {14, 16, 17, 15},  // corner SIZE, 0
    {22, 20, 18, -1}, {19, 21, 23, -1}, {20, 22, 23, 21},  // corner 0, 0
    {0, 6, 8, 4},     {5, 9, 7, 1},                        // side y = SIZE: slopes
    {6, 12, 14, 10},  {11, 15, 13, 7},                     // side x = SIZE
    {12, 18, 20, 16}, {17, 21, 19, 13},                    // side y = 0
    {18, 0, 2, 22},   {23, 3, 1, 19},                      // side x = 0
}};
// Band face corners per side (South, East, North, West) in BandFace order.
constexpr std::array<std::array<uint8_t, 4>, 4> FacetBand = {
    {{20, 16, 17, 21}, {14, 10, 11, 15}, {4, 8, 9, 5}, {22, 2, 3, 23}}};

BandFaces AddFacetedCell(Mesh& mesh, const CellLevels& c, double x0, double y0) {
  const std::array<double, 4> xy = {c.lo, c.ie, c.oe, c.hi};
  const std::array<double, 4> z = {c.z0, c.z1, c.z2, c.z3};
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (const FacetPoint& p : FacetPoints) mesh.AddVertex({x0 + xy[p.x], y0 + xy[p.y], z[p.z]});
  for (const auto& f : FacetFaces) {
    if (f[3] < 0) {
      mesh.AddTriangle(base + f[2], base + f[1], base + f[0]);
    } else {
      mesh.AddQuad(base + f[3], base + f[2], base + f[1], base + f[0]);
    }
  }
  BandFaces band;
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < 4; ++k) band[s][k] = base + FacetBand[s][k];
  }
  return band;
}

// The smooth cell: the band outline (the square from HG to SIZE-HG with corners rounded by
// EDGE) at four heights, scaled about the cell's middle to the face square at the bottom
// and top faces. The outline runs counter-clockwise seen from above, corner arc by corner
// arc from the corner at SIZE, 0; each arc has cornerSegments + 1 points, and the straight
// sides join the end of one arc to the start of the next.
BandFaces AddSmoothCell(Mesh& mesh, const SizeSettings& s, const CellLevels& c, double x0,
                        double y0, int32_t cornerSegments) {
  const int32_t arcPoints = cornerSegments + 1;
  const int32_t ringSize = 4 * arcPoints;
  const double half = s.SIZE / 2;
  const double inner = half - s.EDGE - s.HG;  // corner centre from the middle
  const double scale = (s.SIZE - 2 * s.HG - 2 * s.EDGE) / (s.SIZE - 2 * s.HG);

  // The outline as directions from the corner centres, and the centre of each point's
  // corner relative to the middle.
  struct OutlinePoint {
    double dx, dy, cx, cy;
  };
  std::vector<OutlinePoint> outline;
  outline.reserve(ringSize);
  const std::vector<double> cosines = QuarterCosines(cornerSegments);
  for (int corner = 0; corner < 4; ++corner) {
    for (int t = 0; t < arcPoints; ++t) {
      // From -y to +x for the first corner, the others turned by a quarter each. The ends
      // are exact, so the sides stay straight.
      double dx = 1, dy = 0;
      if (t == 0) {
        dx = 0, dy = -1;
      } else if (t < cornerSegments) {
        dx = cosines[cornerSegments - t], dy = -cosines[t];
      }
      double cx = 1, cy = -1;
      for (int q = 0; q < corner; ++q) {
        std::swap(dx, dy), dx = -dx;
        std::swap(cx, cy), cx = -cx;
      }
      outline.push_back({dx, dy, cx, cy});
    }
  }

  // One coordinate of a point: a corner centre's (EDGE+HG or SIZE-EDGE-HG from the cell's
  // edge) plus EDGE times the direction, scaled by f about the middle; where the direction is
  // straight across, the outline's own extent, so that the band spans HG to SIZE-HG and the
  // faces EDGE+HG to SIZE-EDGE-HG exactly.
  auto coordinate = [&](double origin, double d, double centre, double f, bool face) {
    if (d == 1 || d == -1) {
      if (face) return origin + (d > 0 ? c.oe : c.ie);
      return origin + (d > 0 ? c.hi : c.lo);
    }
    if (d == 0 && !face) return origin + (centre > 0 ? c.oe : c.ie);
    return origin + half + f * (centre * inner + s.EDGE * d);
  };
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  const std::array<double, 4> heights = {c.z0, c.z1, c.z2, c.z3};
  for (int level = 0; level < 4; ++level) {
    const bool face = level == 0 || level == 3;
    const double f = face ? scale : 1;
    for (const OutlinePoint& p : outline) {
      mesh.AddVertex({coordinate(x0, p.dx, p.cx, f, face), coordinate(y0, p.dy, p.cy, f, face),
                      heights[level]});
    }
  }
  auto at = [&](int level, int32_t i) {
    return base + static_cast<uint32_t>(level * ringSize + (i % ringSize));
  };

  // Bottom and top faces: convex, no three points in a line.
  for (int32_t i = 1; i + 1 < ringSize; ++i) {
    mesh.AddTriangle(at(0, 0), at(0, i + 1), at(0, i));
    mesh.AddTriangle(at(3, 0), at(3, i), at(3, i + 1));
  }
  // The sides: the caps and the band. A cap's quads are trapezoids between an outline edge
  // and its scaled copy, which is parallel to it, so each is planar. The band's straight
  // sides are the band faces, left to the caller.
  for (int32_t i = 0; i < ringSize; ++i) {
    mesh.AddQuad(at(0, i), at(0, i + 1), at(1, i + 1), at(1, i));
    mesh.AddQuad(at(2, i), at(2, i + 1), at(3, i + 1), at(3, i));
    if (i % arcPoints != cornerSegments)
      mesh.AddQuad(at(1, i), at(1, i + 1), at(2, i + 1), at(2, i));
  }

  // Side after corner k: 0 east, 1 north, 2 west, 3 south. Its outline edge runs from the
  // last point of arc k to the first of arc k+1, in increasing y for east, decreasing x for
  // north, decreasing y for west and increasing x for south.
  BandFaces band;
  const std::array<Side, 4> sideAfter = {East, North, West, South};
  for (int k = 0; k < 4; ++k) {
    const int32_t from = k * arcPoints + cornerSegments;
    const int32_t to = from + 1;
    const bool increasing = sideAfter[k] == East || sideAfter[k] == South;
    const int32_t start = increasing ? from : to, end = increasing ? to : from;
    band[sideAfter[k]] = {at(1, start), at(1, end), at(2, end), at(2, start)};
  }
  return band;
}

void AddBandFace(Mesh& mesh, const BandFace& f, const std::array<int, 4>& loop) {
  mesh.AddQuad(f[loop[0]], f[loop[1]], f[loop[2]], f[loop[3]]);
}

// A bridge between the band face `from` of one cell (its east or north side, with that
// side's counter-clockwise loop) and the facing band face `to` of its neighbour: the box
// between them has exactly these two faces as its ends, so neither face is kept, and the
// box's four long sides join the rims of the two.
void AddBridge(Mesh& mesh, const BandFace& from, const BandFace& to,
               const std::array<int, 4>& loop) {
  for (int k = 0; k < 4; ++k) {
    const int i = loop[k], j = loop[(k + 1) % 4];
    mesh.AddQuad(from[i], from[j], to[j], to[i]);
  }
}

}  // namespace

bool DiamondSizeFault(const SizeSettings& s, std::string* err) {
  if (!(s.HG > 0)) return mesh::Fault(err, "HG must be above 0, for the gap between cells");
  if (!(s.EDGE > 0)) return mesh::Fault(err, "EDGE must be above 0, for the bevel of a cell");
  if (!(s.SIZE - 2 * s.EDGE - 2 * s.HG > 0)) {
    return mesh::Fault(err, "SIZE must be above 2*EDGE+2*HG, for the faces of a cell");
  }
  if (!(s.IBH - 2 * s.HG > 0)) {
    return mesh::Fault(err, "IBH must be above 2*HG, for the band of a cell");
  }
  if (!(s.TBH > 0)) return mesh::Fault(err, "TBH must be above 0, for the caps of a cell");
  return false;
}

Mesh BuildDiamondPieceMesh(const std::vector<DrawingCell>& cells, int32_t drawingHeight,
                           const SizeSettings& sizes, bool smooth, int32_t segments) {
  assert(!DiamondSizeFault(sizes, nullptr));
  std::vector<DrawingCell> sorted = cells;
  std::sort(sorted.begin(), sorted.end());
  auto find = [&](int32_t row, int32_t column) -> int64_t {
    const DrawingCell key{row, column};
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
    return (it != sorted.end() && *it == key) ? it - sorted.begin() : -1;
  };

  const CellLevels levels = Levels(sizes);
  const int32_t cornerSegments = SmoothCornerSegments(segments);
  Mesh mesh;
  const size_t cellVertices = smooth ? 16 * (cornerSegments + 1) : 24;
  mesh.vertices.reserve(sorted.size() * cellVertices);
  mesh.triangles.reserve(sorted.size() * 2 * cellVertices);

  std::vector<BandFaces> bands;
  bands.reserve(sorted.size());
  for (const DrawingCell& cell : sorted) {
    const double x0 = cell.column * sizes.SIZE;
    const double y0 = (drawingHeight - 1 - cell.row) * sizes.SIZE;
    bands.push_back(smooth ? AddSmoothCell(mesh, sizes, levels, x0, y0, cornerSegments)
                           : AddFacetedCell(mesh, levels, x0, y0));
  }

  // Each band face is either covered by a bridge or kept. A cell's east neighbour is the next
  // column, its north neighbour the row above in the drawing.
  std::vector<std::array<bool, 4>> bridged(sorted.size(), {false, false, false, false});
  for (size_t i = 0; i < sorted.size(); ++i) {
    const int64_t east = find(sorted[i].row, sorted[i].column + 1);
    if (east >= 0) {
      AddBridge(mesh, bands[i][East], bands[static_cast<size_t>(east)][West], EastLoop);
      bridged[i][East] = bridged[static_cast<size_t>(east)][West] = true;
    }
    const int64_t north = find(sorted[i].row - 1, sorted[i].column);
    if (north >= 0) {
      AddBridge(mesh, bands[i][North], bands[static_cast<size_t>(north)][South], NorthLoop);
      bridged[i][North] = bridged[static_cast<size_t>(north)][South] = true;
    }
  }
  // Loops of the other two sides, counter-clockwise seen from outside: each is the reverse
  // of the facing side's.
  constexpr std::array<int, 4> WestLoop = {1, 0, 3, 2};
  constexpr std::array<int, 4> SouthLoop = {0, 1, 2, 3};
  const std::array<std::array<int, 4>, 4> loops = {SouthLoop, EastLoop, NorthLoop, WestLoop};
  for (size_t i = 0; i < sorted.size(); ++i) {
    for (int side = 0; side < 4; ++side) {
      if (!bridged[i][side]) AddBandFace(mesh, bands[i][side], loops[side]);
    }
  }
  return mesh;
}

}  // namespace mesh
