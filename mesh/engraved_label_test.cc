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

// The label fitted to a face is the largest that keeps the margin: grown about its centre by a
// ten-millionth of itself, it no longer keeps it. Over
// faces of several shapes, texts, centres and both faces' mirrors.
TEST(FitLabel, IsTheLargestThatKeepsTheMargin) {
  const std::vector<std::vector<Point2>> faces = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
      {{0, 0}, {30, 0}, {30, 7}, {0, 7}},
      {{0, 0}, {20, 0}, {20, 6}, {6, 6}, {6, 20}, {0, 20}},
      {{0, 0}, {12, 0}, {6, 11}},
  };
  const Point2 centres[] = {{5, 5}, {15, 3.5}, {3, 3}, {6, 4}};
  for (size_t f = 0; f < faces.size(); ++f) {
    for (const char* text : {"1", "12", "F", "W", "10"}) {
      for (const bool mirrored : {false, true}) {
        const LabelShape shape = ShapeLabel(DefaultLabelFont(), text);
        const FaceLabel label = FitLabel(shape, faces[f], centres[f], 0.8, mirrored);
        ASSERT_GT(label.scale, 0) << f << " " << text;
        EXPECT_TRUE(KeepsMarginFromOutlines(label.contours, {faces[f]}, 0.8)) << f << " " << text;
        std::vector<std::vector<Point2>> grown = label.contours;
        for (auto& contour : grown) {
          for (Point2& p : contour) {
            p = {centres[f].x + (p.x - centres[f].x) * (1 + 1e-7),
                 centres[f].y + (p.y - centres[f].y) * (1 + 1e-7)};
          }
        }
        EXPECT_FALSE(KeepsMarginFromOutlines(grown, {faces[f]}, 0.8))
            << f << " " << text << (mirrored ? " mirrored" : "") << ": scale " << label.scale;
      }
    }
  }
}

}  // namespace

}  // namespace mesh
