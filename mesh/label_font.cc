#include "mesh/label_font.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace mesh {

namespace {

#include "mesh/default_font_glyphs.inc"

LabelFont MakeDefaultFont() {
  LabelFont font;
  for (const DefaultGlyph& entry : DefaultGlyphs) {
    GlyphOutline& glyph = font.glyphs[static_cast<size_t>(entry.character - LabelFont::First)];
    glyph.advance = entry.advance / DefaultUnitsPerEm;
    glyph.thinnest = entry.thinnest / DefaultUnitsPerEm;
    for (uint32_t c = entry.firstContour; c < entry.firstContour + entry.contours; ++c) {
      std::vector<Point2>& contour = glyph.contours.emplace_back();
      for (uint32_t p = DefaultContourStarts[c]; p < DefaultContourStarts[c + 1]; ++p) {
        contour.push_back({DefaultPoints[2 * p] / DefaultUnitsPerEm,
                           DefaultPoints[2 * p + 1] / DefaultUnitsPerEm});
      }
    }
  }
  return font;
}

}  // namespace

const LabelFont& DefaultLabelFont() {
  static const LabelFont font = MakeDefaultFont();
  return font;
}

namespace {

// An edge of a glyph's contours, with where it lies in them.
struct StrokeEdge {
  Point2 a, b;
  Point2 inward;          // unit normal towards the filled region, on the left
  size_t contour, index;  // of its start in contours
};

// Whether walking along the contour from the ray's start m on the edge from, one way or the
// other, reaches the point h on the edge hit without ever leaving the disc of radius r around
// m: then the ray cuts a corner off, and the region beyond it is no longer than the ray, so
// no stroke lies across it.
bool CutsCorner(const std::vector<Point2>& contour, const StrokeEdge& from, const StrokeEdge& hit,
                Point2 m, double r) {
  const size_t n = contour.size();
  const double r2 = r * r * (1 + 1e-9);
  auto within = [&](Point2 p) {
    const Point2 d = p - m;
    return d.x * d.x + d.y * d.y <= r2;
  };
  // Forwards: the end of from, on to the start of hit.
  bool inside = true;
  for (size_t k = (from.index + 1) % n;; k = (k + 1) % n) {
    if (!within(contour[k])) {
      inside = false;
      break;
    }
    if (k == hit.index) break;
  }
  if (inside) return true;
  // Backwards: the start of from, back to the end of hit.
  const size_t hitEnd = (hit.index + 1) % n;
  for (size_t k = from.index;; k = (k + n - 1) % n) {
    if (!within(contour[k])) return false;
    if (k == hitEnd) return true;
  }
}

}  // namespace

double ThinnestStroke(const std::vector<std::vector<Point2>>& contours) {
  std::vector<StrokeEdge> edges;
  for (size_t c = 0; c < contours.size(); ++c) {
    const std::vector<Point2>& contour = contours[c];
    for (size_t i = 0; i < contour.size(); ++i) {
      const Point2 a = contour[i], b = contour[(i + 1) % contour.size()];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      if (length == 0) continue;
      edges.push_back({a, b, {-(b.y - a.y) / length, (b.x - a.x) / length}, c, i});
    }
  }
  double thinnest = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < edges.size(); ++i) {
    const StrokeEdge& from = edges[i];
    const Point2 m = 0.5 * (from.a + from.b);
    const Point2 n = from.inward;
    double nearest = std::numeric_limits<double>::infinity();
    size_t hit = i;
    for (size_t j = 0; j < edges.size(); ++j) {
      if (j == i) continue;
      // Where the ray m + t n crosses the edge's line, and whether within the edge.
      const StrokeEdge& e = edges[j];
      const Point2 d = e.b - e.a;
      const double denominator = Cross(n, d);
      if (denominator == 0) continue;
      const Point2 w = e.a - m;
      const double t = Cross(w, d) / denominator;
      const double u = Cross(w, n) / denominator;
      if (t > 0 && u >= 0 && u <= 1 && t < nearest) nearest = t, hit = j;
    }
    if (hit == i || nearest >= thinnest) continue;
    const StrokeEdge& across = edges[hit];
    if (n.x * across.inward.x + n.y * across.inward.y >= -0.5) continue;
    if (across.contour == from.contour &&
        CutsCorner(contours[from.contour], from, across, m, nearest)) {
      continue;
    }
    thinnest = nearest;
  }
  return std::isinf(thinnest) ? 0 : thinnest;
}

}  // namespace mesh
