#include "polysolve/shape.h"

#include <array>
#include <set>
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
  for (int32_t t = 0; t < TransformCount(Grid::Square); ++t) {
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

// Pieces of cubes drawn as layers of rows, the bottom layer first.
Shape CubesOf(const std::vector<std::vector<std::string>>& layers) {
  std::vector<DrawingCell> cells;
  for (int32_t z = 0; z < static_cast<int32_t>(layers.size()); ++z) {
    for (int32_t r = 0; r < static_cast<int32_t>(layers[z].size()); ++r) {
      for (int32_t c = 0; c < static_cast<int32_t>(layers[z][r].size()); ++c) {
        if (layers[z][r][c] == '#') cells.push_back({r, c, z});
      }
    }
  }
  return Normalized(cells);
}

// The 24 rotations of space turned by hand: the orientations of the Soma pieces (24 over the
// order of each one's own rotations), a flat piece that now turns over, and the two screws,
// which are each other's mirror image and no rotation of each other.
TEST(Shape, CubeOrientations) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> layers;
    size_t orientations;
  } cases[] = {
      {"V", {{"##", "#."}}, 12},
      {"L", {{"###", "#.."}}, 24},
      {"T", {{"###", ".#."}}, 12},
      {"Z", {{"##.", ".##"}}, 12},
      {"A", {{"##", "#."}, {"..", "#."}}, 12},
      {"B", {{"##", "#."}, {".#", ".."}}, 12},
      {"P", {{"##", "#."}, {"#.", ".."}}, 8},
      {"cube", {{"#"}}, 1},
      {"bar of three", {{"###"}}, 3},
      {"bar upright", {{"#"}, {"#"}, {"#"}}, 3},
      {"2x2x2", {{"##", "##"}, {"##", "##"}}, 1},
  };
  for (const Case& c : cases) {
    Shape shape = CubesOf(c.layers);
    EXPECT_EQ(Orientations(shape, true, Grid::Cubic).size(), c.orientations) << c.name;
    EXPECT_EQ(24 / SelfSymmetries(shape, true, Grid::Cubic).size(), c.orientations) << c.name;
  }
  Shape a = CubesOf(cases[4].layers), b = CubesOf(cases[5].layers);
  EXPECT_NE(CanonicalForm(a, true, Grid::Cubic), CanonicalForm(b, true, Grid::Cubic));
  EXPECT_EQ(
      CanonicalForm(Transformed(a, MirrorTransform(Grid::Cubic), Grid::Cubic), true, Grid::Cubic),
      CanonicalForm(b, true, Grid::Cubic));
  // In space the L pentomino turns over onto its mirror image.
  Shape l = ShapeOf({"####", "#..."}), j = ShapeOf({"####", "...#"});
  EXPECT_EQ(CanonicalForm(l, true, Grid::Cubic), CanonicalForm(j, true, Grid::Cubic));
}

// The 48 transforms of space keep neighbours neighbours, are distinct on a chiral shape, and
// the first 24 keep a shape's handedness (the screw A stays A) while the other 24 mirror it.
TEST(Shape, CubeTransformsAreTheSymmetriesOfSpace) {
  Shape a = CubesOf({{"##", "#."}, {"..", "#."}});
  const Shape canonicalA = CanonicalForm(a, true, Grid::Cubic);
  std::set<Shape> images;
  for (int32_t t = 0; t < TransformCount(Grid::Cubic); ++t) {
    const DrawingCell cell = {2, 3, 4};
    for (DrawingCell next : {DrawingCell{3, 3, 4}, DrawingCell{2, 4, 4}, DrawingCell{2, 3, 5}}) {
      DrawingCell u = Transform(cell, t, Grid::Cubic), v = Transform(next, t, Grid::Cubic);
      EXPECT_EQ(
          std::abs(u.row - v.row) + std::abs(u.column - v.column) + std::abs(u.layer - v.layer), 1)
          << t;
    }
    Shape image = Transformed(a, t, Grid::Cubic);
    images.insert(image);
    EXPECT_EQ(CanonicalForm(image, true, Grid::Cubic) == canonicalA, !IsMirror(t, Grid::Cubic))
        << t;
  }
  EXPECT_EQ(Transformed(a, 0, Grid::Cubic), a);
  EXPECT_EQ(images.size(), 24u);  // A has 2 rotations of its own: 48 / 2 distinct images
}

}  // namespace

}  // namespace polysolve
