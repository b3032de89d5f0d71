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

double ThinnestStroke(const std::vector<std::vector<Point2>>& contours) {
  struct Edge {
    Point2 a, b;
    Point2 inward;  // unit normal towards the filled region, on the left
  };
  std::vector<Edge> edges;
  for (const std::vector<Point2>& contour : contours) {
    for (size_t i = 0; i < contour.size(); ++i) {
      const Point2 a = contour[i], b = contour[(i + 1) % contour.size()];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      if (length == 0) continue;
      edges.push_back({a, b, {-(b.y - a.y) / length, (b.x - a.x) / length}});
    }
  }
  double thinnest = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < edges.size(); ++i) {
    const Edge& from = edges[i];
    const Point2 m{(from.a.x + from.b.x) / 2, (from.a.y + from.b.y) / 2};
    const Point2 n = from.inward;
    double nearest = std::numeric_limits<double>::infinity();
    size_t hit = i;
    for (size_t j = 0; j < edges.size(); ++j) {
      if (j == i) continue;
      // Where the ray m + t n crosses the edge's line, and whether within the edge.
      const Edge& e = edges[j];
      const Point2 d{e.b.x - e.a.x, e.b.y - e.a.y};
      const double denominator = n.x * d.y - n.y * d.x;
      if (denominator == 0) continue;
      const Point2 w{e.a.x - m.x, e.a.y - m.y};
      const double t = (w.x * d.y - w.y * d.x) / denominator;
      const double u = (w.x * n.y - w.y * n.x) / denominator;
      if (t > 0 && u >= 0 && u <= 1 && t < nearest) nearest = t, hit = j;
    }
    if (hit == i) continue;
    const Point2 back = edges[hit].inward;
    if (n.x * back.x + n.y * back.y < -0.5) thinnest = std::min(thinnest, nearest);
  }
  return std::isinf(thinnest) ? 0 : thinnest;
}

}  // namespace mesh
