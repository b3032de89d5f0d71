// The thinnest-stroke measure, on shapes whose strokes are known by construction and on the
// default font's glyphs, whose straight strokes are read off their outlines here.
#include "mesh/label_font.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mesh {

namespace {

using Contours = std::vector<std::vector<Point2>>;

// A regular n-gon of radius r about the origin, counter-clockwise, or clockwise for a hole.
std::vector<Point2> RegularPolygon(int n, double r, bool hole) {
  std::vector<Point2> points;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * (hole ? n - i : i) / n;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

TEST(ThinnestStroke, MeasuresAcrossStrokesNotTips) {
  const double cos30 = std::cos(M_PI / 30);
  const struct {
    const char* shape;
    Contours contours;
    double stroke;
  } cases[] = {
      {"a bar", {{{0, 0}, {5, 0}, {5, 1}, {0, 1}}}, 1},
      {"an L of strokes 2 and 3", {{{0, 0}, {10, 0}, {10, 2}, {3, 2}, {3, 10}, {0, 10}}}, 2},
      {"a square ring",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {2, 8}, {8.5, 8}, {8.5, 2}}},
       1.5},
      // Edges of 30 sides 5 and 4 from the middle lie (5 - 4) cos(6 degrees) apart.
      {"a round ring", {RegularPolygon(30, 5, false), RegularPolygon(30, 4, true)}, cos30},
      // A bar 1 wide whose end is cut at 50 degrees, the last bit of the cut a short edge, as
      // where a flattened curve runs into a tip: rays from near the tip cut the corner off.
      {"a bar cut at a slant", {{{0, 0}, {10, 0}, {10, 1}, {0.839, 1}, {0.084, 0.1}}}, 1},
      // The same cut at 60 degrees on both sides, the tip in the middle of the bar's end.
      {"a bar ending in a point",
       {{{0.866, 0}, {10, 0}, {10, 1}, {0.866, 1}, {0.05, 0.529}, {0, 0.5}, {0.05, 0.471}}},
       1},
      // Two blocks joined by a neck, and a thin tail with a square end: both are strokes.
      {"a neck",
       {{{0, 0},
         {4, 0},
         {4, 1.75},
         {7, 1.75},
         {7, 0},
         {11, 0},
         {11, 4},
         {7, 4},
         {7, 2.25},
         {4, 2.25},
         {4, 4},
         {0, 4}}},
       0.5},
      {"a tail", {{{0, 0}, {4, 0}, {4, 1}, {6, 1}, {6, 1.3}, {4, 1.3}, {4, 4}, {0, 4}}}, 0.3},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ThinnestStroke(c.contours), c.stroke, 1e-9) << c.shape;
  }
  EXPECT_EQ(ThinnestStroke({}), 0);
}

// Whether the segments ab and cd cross at a point inside both.
bool SegmentsCross(Point2 a, Point2 b, Point2 c, Point2 d) {
  const double abc = Cross(b - a, c - a), abd = Cross(b - a, d - a);
  const double cda = Cross(d - c, a - c), cdb = Cross(d - c, b - c);
  return abc * abd < 0 && cda * cdb < 0;
}

// The narrowest straight stroke of the contours: of the pairs of parallel edges that face
// each other across the filled region, overlapping along their length with nothing but the
// region between them, the least distance apart. Infinite where there are none.
double NarrowestParallelStroke(const Contours& contours) {
  std::vector<std::pair<Point2, Point2>> edges;
  for (const auto& contour : contours) {
    for (size_t i = 0; i < contour.size(); ++i) {
      edges.push_back({contour[i], contour[(i + 1) % contour.size()]});
    }
  }
  double narrowest = std::numeric_limits<double>::infinity();
  for (const auto& [a, b] : edges) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const Point2 along = (1 / length) * (b - a), inward{-along.y, along.x};
    for (const auto& [c, d] : edges) {
      const Point2 other = d - c;
      if (std::abs(Cross(along, other)) > 1e-12 * length) continue;
      if (along.x * other.x + along.y * other.y >= 0) continue;  // they must run opposite ways
      const double apart = Cross(along, c - a);
      if (apart <= 0) continue;
      // The overlap of cd's shadow on ab with ab, and a line across at its middle.
      const double s0 = std::max(0.0, (d - a).x * along.x + (d - a).y * along.y);
      const double s1 = std::min(length, (c - a).x * along.x + (c - a).y * along.y);
      if (s1 <= s0) continue;
      const Point2 p = a + ((s0 + s1) / 2) * along, q = p + apart * inward;
      bool clear = true;
      for (const auto& [e, f] : edges) clear = clear && !SegmentsCross(p, q, e, f);
      if (clear) narrowest = std::min(narrowest, apart);
    }
  }
  return narrowest;
}

TEST(ThinnestStroke, DefaultFontStrokes) {
  const LabelFont& font = DefaultLabelFont();
  // Glyphs of straight strokes with parallel sides: their thinnest is the narrowest pair of
  // sides (the table keeps whole units of 1/131072 em).
  for (const char c : std::string("EFHILTZl|-+.")) {
    const GlyphOutline& glyph = *font.Find(c);
    EXPECT_NEAR(glyph.thinnest, NarrowestParallelStroke(glyph.contours), 1e-5) << c;
  }
  // A bold face's digits and capitals have no stroke below half its stem, the l, nor above
  // the I's; and the table holds what the measure gives.
  const double stem = NarrowestParallelStroke(font.Find('l')->contours);
  const double widest = NarrowestParallelStroke(font.Find('I')->contours);
  for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    const GlyphOutline& glyph = *font.Find(c);
    EXPECT_GT(glyph.thinnest, stem / 2) << c;
    EXPECT_LE(glyph.thinnest, widest) << c;
    EXPECT_NEAR(glyph.thinnest, ThinnestStroke(glyph.contours), 1e-5) << c;
  }
}

}  // namespace

}  // namespace mesh
