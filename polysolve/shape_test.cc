#include "polysolve/shape.h"

#include <string>

#include <gtest/gtest.h>

namespace polysolve {

using pieces::DrawingCell;

namespace {

Shape ShapeOf(const std::vector<std::string>& rows) {
  std::vector<DrawingCell> cells;
  for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r) {
    for (int32_t c = 0; c < static_cast<int32_t>(rows[r].size()); ++c) {
      if (rows[r][c] == '#') cells.push_back({r, c});
    }
  }
  return Normalized(cells);
}

// The twelve pentominoes have 63 orientations in all when they may be turned over, and
// 4 + 1 + ... when they may not; each count is that of the shape's own symmetries.
TEST(Shape, PentominoOrientations) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    size_t twoSided, oneSided, symmetries;
  } cases[] = {
      {"F", {".##", "##.", ".#."}, 8, 4, 1}, {"I", {"#####"}, 2, 2, 4},
      {"L", {"####", "#..."}, 8, 4, 1},      {"N", {"###.", "..##"}, 8, 4, 1},
      {"P", {"###", "##."}, 8, 4, 1},        {"T", {"###", ".#.", ".#."}, 4, 4, 2},
      {"U", {"#.#", "###"}, 4, 4, 2},        {"V", {"#..", "#..", "###"}, 4, 4, 2},
      {"W", {"#..", "##.", ".##"}, 4, 4, 2}, {"X", {".#.", "###", ".#."}, 1, 1, 8},
      {"Y", {"####", ".#.."}, 8, 4, 1},      {"Z", {"##.", ".#.", ".##"}, 4, 2, 2},
  };
  size_t total = 0;
  for (const Case& c : cases) {
    Shape shape = ShapeOf(c.rows);
    EXPECT_EQ(Orientations(shape, false).size(), c.twoSided) << c.name;
    EXPECT_EQ(Orientations(shape, true).size(), c.oneSided) << c.name;
    EXPECT_EQ(SelfSymmetries(shape, false).size(), c.symmetries) << c.name;
    EXPECT_EQ(SelfSymmetries(shape, false)[0], 0) << c.name;
    total += c.twoSided;
  }
  EXPECT_EQ(total, 63u);
}

// Every transform is a symmetry of the grid: it keeps neighbours neighbours, and the eight
// are distinct on an asymmetric shape.
TEST(Shape, TransformsAreTheEightSymmetries) {
  Shape f = ShapeOf({".##", "##.", ".#."});
  for (int32_t t = 0; t < TransformCount; ++t) {
    DrawingCell a = Transform({2, 3}, t), b = Transform({2, 4}, t);
    EXPECT_EQ(std::abs(a.row - b.row) + std::abs(a.column - b.column), 1) << t;
    for (int32_t u = 0; u < t; ++u) EXPECT_NE(Transformed(f, t), Transformed(f, u)) << t << u;
  }
}

TEST(Shape, CanonicalFormTellsMirrorImagesApartOnlyWhenOneSided) {
  Shape l = ShapeOf({"###", "#.."}), j = ShapeOf({"###", "..#"}),
        turnedL = ShapeOf({"##", ".#", ".#"});
  EXPECT_EQ(CanonicalForm(l, false), CanonicalForm(j, false));
  EXPECT_NE(CanonicalForm(l, true), CanonicalForm(j, true));
  EXPECT_EQ(CanonicalForm(l, true), CanonicalForm(turnedL, true));
  EXPECT_NE(CanonicalForm(l, false), CanonicalForm(ShapeOf({"####"}), false));
}

}  // namespace

}  // namespace polysolve
