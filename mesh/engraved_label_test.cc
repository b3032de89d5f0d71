// A label's text laid out from the font, as properties over pairs and runs of characters.
#include "mesh/engraved_label.h"

#include <algorithm>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace mesh {

namespace {

struct InkBox {
  double left = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
};

InkBox InkOf(const std::vector<std::vector<Point2>>& contours, size_t begin, size_t end) {
  InkBox box;
  for (size_t c = begin; c < end; ++c) {
    for (const Point2& p : contours[c]) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
    }
  }
  return box;
}

// Each glyph of a text stands where the pen is, moved on by the advance of every character
// before it (a blank too), unless that would bring its ink within a twentieth of the em of the
// glyph before: then it moves right until exactly that far, and the pen goes on from there.
// Each glyph keeps its own outline, only moved along the baseline.
TEST(ShapeLabel, GlyphsStandAtThePensAdvanceAndNeverTouch) {
  const LabelFont& font = DefaultLabelFont();
  const std::string characters = "0123456789AFJLTVWfijl.-/";
  std::vector<std::string> texts = {"12", "1 2", "11", "A.", "Tj", "1  1", "W1V"};
  for (const char a : characters) {
    for (const char b : characters) texts.push_back({a, b});
  }
  int tight = 0, spaced = 0;
  for (const std::string& text : texts) {
    const LabelShape shape = ShapeLabel(font, text);
    size_t next = 0;  // the first contour of the next glyph
    double pen = 0, inkEnd = 0;
    bool inkBefore = false;
    for (const char c : text) {
      const GlyphOutline& glyph = *font.Find(c);
      if (glyph.contours.empty()) {
        pen += glyph.advance;
        continue;
      }
      ASSERT_LE(next + glyph.contours.size(), shape.contours.size()) << text;
      const double shift = shape.contours[next][0].x - glyph.contours[0][0].x;
      for (size_t k = 0; k < glyph.contours.size(); ++k) {
        const std::vector<Point2>& placed = shape.contours[next + k];
        ASSERT_EQ(placed.size(), glyph.contours[k].size()) << text;
        for (size_t i = 0; i < placed.size(); ++i) {
          EXPECT_NEAR(placed[i].x, glyph.contours[k][i].x + shift, 1e-12) << text;
          EXPECT_EQ(placed[i].y, glyph.contours[k][i].y) << text;
        }
      }
      const InkBox ink = InkOf(shape.contours, next, next + glyph.contours.size());
      EXPECT_GE(shift, pen - 1e-12) << text << ": '" << c << "' before the pen";
      if (inkBefore) {
        EXPECT_GE(ink.left - inkEnd, 0.05 - 1e-12) << text << ": '" << c << "' too close";
        // Moved on past the pen only as far as the gap needs.
        if (shift > pen + 1e-12) {
          EXPECT_NEAR(ink.left - inkEnd, 0.05, 1e-12) << text;
          ++tight;
        } else {
          ++spaced;
        }
      } else {
        EXPECT_NEAR(shift, pen, 1e-12) << text << ": the first glyph stands at the pen";
      }
      pen = shift + glyph.advance;
      inkEnd = std::max(inkEnd, ink.right);
      inkBefore = true;
      next += glyph.contours.size();
    }
    EXPECT_EQ(next, shape.contours.size()) << text;
    const InkBox all = InkOf(shape.contours, 0, shape.contours.size());
    EXPECT_EQ(shape.inkMin.x, all.left) << text;
    EXPECT_EQ(shape.inkMax.x, all.right) << text;
  }
  // Both ways of spacing were seen: at the font's advance, and pushed apart.
  EXPECT_GT(tight, 0);
  EXPECT_GT(spaced, 0);
}

}  // namespace

}  // namespace mesh
