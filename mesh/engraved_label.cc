/*
 * Sets a text as outline contours, scales it to fit a flat face, and cuts it into a mesh as a
 * pocket with a floor and walls. ShapeLabel makes the contours, FitLabel places them on the face,
 * and the engraving functions replace the face's triangles with a face holed by the contours. For
 * a finished mesh, the outlines must be collected before the engraving erases the triangles they
 * come from. Throughout, a contour has the label's region on its left, and hole cutting and wall
 * direction both depend on that.
 */
#include "mesh/engraved_label.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mesh/polygon_fill.h"
#include "mesh/vec.h"

namespace mesh {

namespace {

// Projects p onto the line through a and b and clamps the foot to the segment. For p (3, 1), a (0,
// 0), b (2, 0), t is 6/4 = 1.5, clamped to 1, so the distance is measured to b: hypot(1, 1). A
// segment of no length counts as the point a.
double PointSegmentDistance(Point2 p, Point2 a, Point2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Whether the segments ab and cd cross at a point inside both.
bool SegmentsCross(Point2 a, Point2 b, Point2 c, Point2 d) {
  const double abc = Cross(b - a, c - a), abd = Cross(b - a, d - a);
  const double cda = Cross(d - c, a - c), cdb = Cross(d - c, b - c);
  // The signs are strict, so segments that merely touch or overlap in one line do not count as
  // crossing; SegmentDistance still finds 0 for them through an end point.
  return ((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) &&
         ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0));
}

// Two segments that do not cross are closest at an end of one of them, so the four end-to-segment
// distances are enough.
double SegmentDistance(Point2 a, Point2 b, Point2 c, Point2 d) {
  if (SegmentsCross(a, b, c, d)) return 0;
  return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d),
                   PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b)});
}

// Counts the edges crossed by a ray from p towards larger x; an odd count means inside, whichever
// way the polygon runs.
bool Inside(const std::vector<Point2>& polygon, Point2 p) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point2 a = polygon[i], b = polygon[j];
    // An edge counts only if one end is above p.y and the other is not. A vertex level with p is
    // thus not counted twice where the polygon passes through it, and a level edge is skipped
    // before the division by b.y - a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

double DistanceToEdges(const std::vector<Point2>& polygon, Point2 p) {
  double distance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < polygon.size(); ++i) {
    distance =
        std::min(distance, PointSegmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]));
  }
  return distance;
}

// Whether every edge of the label keeps margin from every edge of the face, and every
// contour lies inside it.
bool KeepsMargin(const std::vector<std::vector<Point2>>& label, const std::vector<Point2>& face,
                 double margin) {
  const size_t n = face.size();
  for (const std::vector<Point2>& contour : label) {
    // One point per contour is enough when margin is above 0: a contour that starts inside and
    // leaves the face must cross an edge, and the distance of 0 there fails below. A contour must
    // not be empty.
    if (!Inside(face, contour[0])) return false;
    for (size_t i = 0; i < contour.size(); ++i) {
      const Point2 a = contour[i], b = contour[(i + 1) % contour.size()];
      const double minX = std::min(a.x, b.x) - margin, maxX = std::max(a.x, b.x) + margin;
      const double minY = std::min(a.y, b.y) - margin, maxY = std::max(a.y, b.y) + margin;
      for (size_t k = 0; k < n; ++k) {
        const Point2 c = face[k], d = face[(k + 1) % n];
        // A face edge wholly outside the label edge's box, grown by margin, is farther away than
        // margin along one axis alone, so the full distance is not needed.
        if (std::max(c.x, d.x) < minX || std::min(c.x, d.x) > maxX || std::max(c.y, d.y) < minY ||
            std::min(c.y, d.y) > maxY) {
          continue;
        }
        if (SegmentDistance(a, b, c, d) < margin) return false;
      }
    }
  }
  return true;
}

}  // namespace

// Sets the glyphs left to right from a pen position. A character the font lacks is skipped without
// moving the pen, while a glyph without contours still advances it.
LabelShape ShapeLabel(const LabelFont& font, std::string_view text) {
  LabelShape shape;
  shape.thinnest = std::numeric_limits<double>::infinity();
  double pen = 0, inkEnd = -std::numeric_limits<double>::infinity();
  bool first = true;
  for (const char c : text) {
    const GlyphOutline* glyph = font.Find(c);
    if (!glyph) continue;
    if (!glyph->contours.empty()) {
      double left = std::numeric_limits<double>::infinity();
      for (const auto& contour : glyph->contours) {
        for (const Point2& p : contour) left = std::min(left, p.x);
      }
      // Keeps at least 0.05 between this glyph's leftmost point and all ink so far. With inkEnd 1,
      // left -0.1 and the pen at 0.9, the pen moves to 1.15 and the ink starts at 1.05. Before the
      // first ink, inkEnd is minus infinity and the pen stays put.
      pen = std::max(pen, inkEnd + 0.05 - left);
      for (const auto& contour : glyph->contours) {
        std::vector<Point2>& placed = shape.contours.emplace_back();
        for (const Point2& p : contour) {
          const Point2 q{p.x + pen, p.y};
          placed.push_back(q);
          if (first) shape.inkMin = shape.inkMax = q, first = false;
          shape.inkMin = {std::min(shape.inkMin.x, q.x), std::min(shape.inkMin.y, q.y)};
          shape.inkMax = {std::max(shape.inkMax.x, q.x), std::max(shape.inkMax.y, q.y)};
        }
      }
      inkEnd = shape.inkMax.x;
      shape.thinnest = std::min(shape.thinnest, glyph->thinnest);
    }
    pen += glyph->advance;
  }
  if (shape.contours.empty()) shape.thinnest = 0;
  return shape;
}

// Needs at least one point. The first of equally distant points wins, and the distance has no
// sign, so a point outside the polygon is not ruled out.
Point2 FarthestFromEdges(const std::vector<Point2>& polygon, const std::vector<Point2>& points) {
  Point2 best = points.front();
  double bestDistance = -1;
  for (const Point2& p : points) {
    const double distance = DistanceToEdges(polygon, p);
    if (distance > bestDistance) best = p, bestDistance = distance;
  }
  return best;
}

// Bisects for the largest scale at which the label, its ink box centred on centre, keeps margin
// from the face. The label comes back without contours if there is no ink, the ink has no width or
// height, or no tried scale fits.
FaceLabel FitLabel(const LabelShape& shape, const std::vector<Point2>& face, Point2 centre,
                   double margin, bool mirrored) {
  FaceLabel label;
  const double inkW = shape.inkMax.x - shape.inkMin.x, inkH = shape.inkMax.y - shape.inkMin.y;
  if (shape.contours.empty() || inkW <= 0 || inkH <= 0) return label;
  const Point2 middle{(shape.inkMin.x + shape.inkMax.x) / 2, (shape.inkMin.y + shape.inkMax.y) / 2};
  auto place = [&](double scale) {
    std::vector<std::vector<Point2>> contours;
    for (const std::vector<Point2>& contour : shape.contours) {
      std::vector<Point2>& placed = contours.emplace_back();
      for (const Point2& p : contour) {
        const double x = (p.x - middle.x) * scale;
        placed.push_back({centre.x + (mirrored ? -x : x), centre.y + (p.y - middle.y) * scale});
      }
      // A mirror turns the contours round; turned back, the region stays on their left.
      if (mirrored) std::reverse(placed.begin(), placed.end());
    }
    return contours;
  };
  double minX = face[0].x, maxX = minX, minY = face[0].y, maxY = minY;
  for (const Point2& p : face) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // The ink box cannot be larger than the face's box: a 10 by 6 face and 4 by 1 ink give min(2.5,
  // 6) = 2.5. From there low is either 0 or a scale that passed KeepsMargin, so the final
  // placement uses a tested scale and not merely one near the limit.
  double low = 0, high = std::min((maxX - minX) / inkW, (maxY - minY) / inkH);
  for (int step = 0; step < 30; ++step) {
    const double middleScale = (low + high) / 2;
    (KeepsMargin(place(middleScale), face, margin) ? low : high) = middleScale;
  }
  if (low == 0) return label;
  label.contours = place(low);
  label.scale = low;
  label.height = inkH * low;
  label.stroke = shape.thinnest * low;
  // Where the shape's own point 0, 0 lands under the same mapping as the contours. With middle (2,
  // 0.5), scale 2 and centre (10, 10) it is (6, 9), or (14, 9) when mirrored.
  label.origin = {centre.x + (mirrored ? middle.x : -middle.x) * low, centre.y - middle.y * low};
  return label;
}

void AddEngravedFace(Mesh& mesh, const std::vector<uint32_t>& ring,
                     const std::vector<std::vector<Point2>>& label, double depth, bool down) {
  AddEngravedFaces(mesh, {ring}, label, depth, down);
}

// The rings keep their mesh vertices, so the new face still joins its neighbours; only the label
// gets new vertices. There must be a first ring with a first vertex, whose height is taken for the
// whole face. Outer rings run counter-clockwise seen from above even for a face that looks down,
// because everything is built as if facing up and turned at the end.
void AddEngravedFaces(Mesh& mesh, const std::vector<std::vector<uint32_t>>& rings,
                      const std::vector<std::vector<Point2>>& label, double depth, bool down) {
  const size_t firstTriangle = mesh.triangles.size();
  const double z = mesh.vertices[rings[0][0]].z;
  // The solid lies above a face that looks down, so its pocket goes up: depth 0.5 from z = 0.2
  // puts the floor at 0.7.
  const double floorZ = down ? z + depth : z - depth;

  // The face: the ring as its outline, each contour of the label turned round as the
  // outline of a hole (and a hole of the label as an island of the face).
  std::vector<Point2> corners;
  // Runs parallel to corners: the fill answers in corner indexes, and this turns them into mesh
  // vertices.
  std::vector<uint32_t> ids;
  std::vector<std::vector<uint32_t>> outlines;
  for (const std::vector<uint32_t>& ring : rings) {
    std::vector<uint32_t>& outline = outlines.emplace_back();
    for (const uint32_t v : ring) {
      outline.push_back(static_cast<uint32_t>(corners.size()));
      corners.push_back({mesh.vertices[v].x, mesh.vertices[v].y});
      ids.push_back(v);
    }
  }
  std::vector<std::vector<uint32_t>> top, bottom;  // the label's vertices at both heights
  std::vector<Point2> floorCorners;
  std::vector<std::vector<uint32_t>> floorOutlines;
  for (const std::vector<Point2>& contour : label) {
    std::vector<uint32_t>& t = top.emplace_back();
    std::vector<uint32_t>& b = bottom.emplace_back();
    std::vector<uint32_t>& hole = outlines.emplace_back();
    std::vector<uint32_t>& floorOutline = floorOutlines.emplace_back();
    for (const Point2& p : contour) {
      t.push_back(mesh.AddVertex({p.x, p.y, z}));
      b.push_back(mesh.AddVertex({p.x, p.y, floorZ}));
      hole.push_back(static_cast<uint32_t>(corners.size()));
      corners.push_back(p);
      ids.push_back(t.back());
      floorOutline.push_back(static_cast<uint32_t>(floorCorners.size()));
      floorCorners.push_back(p);
    }
    std::reverse(hole.begin(), hole.end());
  }
  std::vector<Triangle> triangles;
  FillPolygonWithHoles(corners, outlines, triangles);
  for (const Triangle& t : triangles) mesh.AddTriangle(ids[t[0]], ids[t[1]], ids[t[2]]);

  // The floor, seen from the pocket: the label's region.
  std::vector<uint32_t> floorIds;
  // Joined in the order in which floorCorners was filled, so a floor corner's index also finds its
  // mesh vertex.
  for (const std::vector<uint32_t>& b : bottom) floorIds.insert(floorIds.end(), b.begin(), b.end());
  triangles.clear();
  FillPolygonWithHoles(floorCorners, floorOutlines, triangles);
  for (const Triangle& t : triangles) {
    mesh.AddTriangle(floorIds[t[0]], floorIds[t[1]], floorIds[t[2]]);
  }

  // The walls face into the pocket, which lies left of each contour edge.
  for (size_t c = 0; c < label.size(); ++c) {
    const size_t n = label[c].size();
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      // For an edge along +x, going along the top and then down gives a normal towards +y, the
      // edge's left. The wall runs the top edge from i to j and the reversed hole runs it from j
      // to i, as a closed mesh needs.
      mesh.AddQuad(top[c][i], top[c][j], bottom[c][j], bottom[c][i]);
    }
  }
  if (down) {
    // Swapping two corners turns a triangle over. Only those added here are turned; the walls need
    // it too, since with the floor above the face they were built facing out of the pocket.
    for (size_t t = firstTriangle; t < mesh.triangles.size(); ++t) {
      std::swap(mesh.triangles[t][1], mesh.triangles[t][2]);
    }
  }
}

namespace {

// Whether the triangle lies in the plane z and faces up (or down).
bool InFace(const Mesh& mesh, const Triangle& t, double z, bool down) {
  const Vec3 a = mesh.vertices[t[0]], b = mesh.vertices[t[1]], c = mesh.vertices[t[2]];
  // The comparison is exact, so z must be the very value stored in the vertices, not one computed
  // another way.
  if (a.z != z || b.z != z || c.z != z) return false;
  const double normal = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return down ? normal < 0 : normal > 0;
}

}  // namespace

// Relies on neighbouring triangles sharing vertex indexes, not just positions. An empty result
// means that there is no such face or that its edges do not form simple closed rings.
std::vector<std::vector<uint32_t>> FlatFaceOutlines(const Mesh& mesh, double z, bool down) {
  // The faces' edges that only one of their triangles has run along their outlines, with the
  // face on their left (seen from the side it looks to).
  std::vector<std::pair<uint32_t, uint32_t>> edges;
  for (const Triangle& t : mesh.triangles) {
    if (!InFace(mesh, t, z, down)) continue;
    for (int k = 0; k < 3; ++k) edges.push_back({t[k], t[(k + 1) % 3]});
  }
  std::sort(edges.begin(), edges.end());
  std::vector<std::pair<uint32_t, uint32_t>> outline;
  for (const auto& [a, b] : edges) {
    // An edge inside the face is run both ways by its two triangles. A square split into 0, 1, 2
    // and 0, 2, 3 has both 2-0 and 0-2, which drop out, leaving 0-1, 1-2, 2-3 and 3-0.
    if (!std::binary_search(edges.begin(), edges.end(), std::make_pair(b, a))) {
      outline.push_back({a, b});
    }
  }
  std::vector<std::vector<uint32_t>> rings;
  std::vector<bool> used(outline.size());
  for (size_t start = 0; start < outline.size(); ++start) {
    if (used[start]) continue;
    std::vector<uint32_t>& ring = rings.emplace_back();
    size_t at = start;
    while (!used[at]) {
      used[at] = true;
      ring.push_back(outline[at].first);
      const uint32_t to = outline[at].second;
      // The outline edges keep the sorted order of edges, so this search finds the first edge that
      // leaves the vertex to.
      const auto next = std::lower_bound(outline.begin(), outline.end(), std::make_pair(to, 0u));
      // Two edges leave one vertex only where outlines pass twice through it by one vertex,
      // which the builders never make.
      if (next == outline.end() || next->first != to) return {};
      if (next + 1 != outline.end() && (next + 1)->first == to) return {};
      at = static_cast<size_t>(next - outline.begin());
    }
    // The walk must come back to its own first edge, not run into a ring already taken.
    if (at != start || ring.size() < 3) return {};
    // Seen from below, the outline ran clockwise seen from above.
    if (down) std::reverse(ring.begin(), ring.end());
  }
  return rings;
}

std::vector<uint32_t> FlatFaceRing(const Mesh& mesh, double z, bool down) {
  std::vector<std::vector<uint32_t>> rings = FlatFaceOutlines(mesh, z, down);
  // Several outlines, as from a face with a hole or two faces at one height, give an empty ring
  // just as none does. Callers must check for that, since engraving reads the ring's first vertex.
  if (rings.size() != 1) return {};
  return std::move(rings[0]);
}

bool InsideOutlines(const std::vector<std::vector<Point2>>& outlines, Point2 p) {
  bool inside = false;
  // Each outline containing p flips the answer, so a point within an outer outline and also within
  // its hole is outside.
  for (const std::vector<Point2>& outline : outlines) inside ^= Inside(outline, p);
  return inside;
}

// The counterpart of KeepsMargin for a face with several outlines: the label must clear the edges
// of holes as well as the outer edge. A distance of exactly margin passes.
bool KeepsMarginFromOutlines(const std::vector<std::vector<Point2>>& label,
                             const std::vector<std::vector<Point2>>& outlines, double margin) {
  for (const std::vector<Point2>& contour : label) {
    if (!InsideOutlines(outlines, contour[0])) return false;
  }
  for (const std::vector<Point2>& outline : outlines) {
    for (const std::vector<Point2>& contour : label) {
      for (size_t i = 0; i < contour.size(); ++i) {
        for (size_t k = 0; k < outline.size(); ++k) {
          if (SegmentDistance(contour[i], contour[(i + 1) % contour.size()], outline[k],
                              outline[(k + 1) % outline.size()]) < margin) {
            return false;
          }
        }
      }
    }
  }
  return true;
}

void EngraveFlatFace(Mesh& mesh, const std::vector<uint32_t>& ring, double z, bool down,
                     const std::vector<std::vector<Point2>>& label, double depth) {
  // This removes every triangle at this height facing this way, not just those within ring, so
  // ring must be the only outline there. The vertices stay, which keeps the ring's indexes valid.
  std::erase_if(mesh.triangles, [&](const Triangle& t) { return InFace(mesh, t, z, down); });
  AddEngravedFace(mesh, ring, label, depth, down);
}

void EngraveFlatFaces(Mesh& mesh, const std::vector<std::vector<uint32_t>>& rings, double z,
                      bool down, const std::vector<std::vector<Point2>>& label, double depth) {
  // Erasing must come first: the refilled face lies in the same plane and faces the same way, so
  // it would be erased as well. The rings must cover all outlines at this height and direction, as
  // FlatFaceOutlines returns them.
  std::erase_if(mesh.triangles, [&](const Triangle& t) { return InFace(mesh, t, z, down); });
  AddEngravedFaces(mesh, rings, label, depth, down);
}

}  // namespace mesh
