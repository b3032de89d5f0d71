#include "mesh/board_mesh.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/mesh_check.h"

namespace mesh {

using testsupport::CheckMesh;
using testsupport::SolidFaults;

namespace {

const SizeSettings Sizes{0.2, 12, 2, 5, 2.5};

// The rails exactly as the model's YGuide() and XGuide() bound them, each the intersection of
// the half-spaces of its two slopes and two end faces: the height of the rails' union above
// (x, y), 0 where no rail stands.
double RailsHeight(const SizeSettings& s, const BoardSettings& b, double x, double y) {
  const double e = s.EDGE - s.HG, h = s.TBH - s.HG;
  const double xEnd = b.BOARDX * s.SIZE, yEnd = b.BOARDY * s.SIZE;
  double top = 0;
  for (int i = 0; i <= b.BOARDX; ++i) {
    const double dx = x - i * s.SIZE;
    top = std::max(top, h * std::min({1 - dx / e, 1 + dx / e, 1 + y / e, 1 - (y - yEnd) / e}));
  }
  for (int k = 0; k <= b.BOARDY; ++k) {
    const double dy = y - k * s.SIZE;
    top = std::max(top, h * std::min({1 - dy / e, 1 + dy / e, 1 + x / e, 1 - (x - xEnd) / e}));
  }
  return top;
}

// The highest point of the mesh above (x, y): the largest height of the triangles whose
// shadow holds the point.
double MeshHeight(const Mesh& mesh, double x, double y) {
  double top = -INFINITY;
  for (const Triangle& t : mesh.triangles) {
    const Vec3 a = mesh.vertices[t[0]], b = mesh.vertices[t[1]], c = mesh.vertices[t[2]];
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area <= 0) continue;  // facing down or vertical
    const double u = ((b.x - x) * (c.y - y) - (b.y - y) * (c.x - x)) / area;
    const double v = ((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / area;
    const double w = 1 - u - v;
    if (u < -1e-12 || v < -1e-12 || w < -1e-12) continue;
    top = std::max(top, u * a.z + v * b.z + w * c.z);
  }
  return top;
}

// For whole extents whose rail ends keep clear of the last rail across (fraction*SIZE >= e):
// the floor plate, every rail whole, less the pyramid where two rails cross, counted twice.
double ClosedFormVolume(const SizeSettings& s, const BoardSettings& b) {
  const double e = s.EDGE - s.HG, h = s.TBH - s.HG;
  const double xEnd = b.BOARDX * s.SIZE, yEnd = b.BOARDY * s.SIZE;
  auto ridge = [&](double length) { return 2 * e * h * (2 * (length + 2 * e) + length) / 6; };
  const double railsX = std::floor(b.BOARDX) + 1, railsY = std::floor(b.BOARDY) + 1;
  return (xEnd + 2 * e) * (yEnd + 2 * e) * b.BOARDFLOOR + railsX * ridge(yEnd) +
         railsY * ridge(xEnd) - railsX * railsY * 4 * e * e * h / 3;
}

TEST(BoardMesh, BoardsAreSoundSolidsUnderTheRails) {
  const struct {
    BoardSettings board;
    SizeSettings sizes;
    bool closedForm;
  } cases[] = {
      {{1, 1, 2}, Sizes, true},
      {{5, 5, 2}, Sizes, true},
      {{8, 6, 1.5}, Sizes, true},
      {{2.5, 3, 2}, Sizes, true},
      {{3, 2.5, 2}, Sizes, true},
      {{0, 0, 1}, Sizes, true},        // one pyramid on a small plate
      {{0, 3, 1}, Sizes, true},        // one rail along y, the rails across it shrunk to points
      {{2.05, 1.1, 1}, Sizes, false},  // rail ends within the slope of the last rail across
      {{2, 2, 1}, {0.1, 3, 2, 5, 2.5}, false},  // rails that meet their neighbours above the floor
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.board.BOARDX) + " x " + std::to_string(c.board.BOARDY));
    ASSERT_FALSE(BoardFault(c.sizes, c.board, nullptr));
    const Mesh mesh = BuildBoardMesh(c.sizes, c.board);
    EXPECT_EQ(SolidFaults(mesh, mesh.triangles.size() < 6000), "");

    const double e = c.sizes.EDGE - c.sizes.HG;
    const Box box = BoundingBox(mesh);
    EXPECT_DOUBLE_EQ(box.min.x, -e);
    EXPECT_DOUBLE_EQ(box.min.y, -e);
    EXPECT_DOUBLE_EQ(box.min.z, -c.board.BOARDFLOOR);
    EXPECT_DOUBLE_EQ(box.max.x, c.board.BOARDX * c.sizes.SIZE + e);
    EXPECT_DOUBLE_EQ(box.max.y, c.board.BOARDY * c.sizes.SIZE + e);
    EXPECT_DOUBLE_EQ(box.max.z, c.sizes.TBH - c.sizes.HG);

    // The top follows the rails everywhere, on a grid that hits crossings, slopes, rail
    // ends and the floor between them.
    const int steps = 97;
    double worst = 0;
    for (int i = 0; i <= steps; ++i) {
      for (int j = 0; j <= steps; ++j) {
        const double x = box.min.x + (box.max.x - box.min.x) * i / steps;
        const double y = box.min.y + (box.max.y - box.min.y) * j / steps;
        worst =
            std::max(worst, std::abs(MeshHeight(mesh, x, y) - RailsHeight(c.sizes, c.board, x, y)));
      }
    }
    EXPECT_LT(worst, 1e-9);
    if (c.closedForm) {
      const double volume = CheckMesh(mesh).volume;
      const double expected = ClosedFormVolume(c.sizes, c.board);
      EXPECT_NEAR(volume, expected, 1e-9 * expected);
    }
  }
}

// Where rails cross, four slopes meet in the two diagonals and nothing else: the top face
// there is four triangles of planes, and no point but the crossing and the ends of the
// diagonals lies inside the crossing's square.
// Many boards of random proportions: whole and fractional extents, rails that reach their
// neighbours or keep clear of them, rail ends near the last rail across or far from it.
TEST(BoardMesh, RandomBoardsAreSoundSolidsUnderTheRails) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int n = 0; n < 200; ++n) {
    const double size = 2 + 10 * unit(random), hg = 0.3 * unit(random);
    const SizeSettings sizes{hg, size, hg + 0.05 + 0.8 * size * unit(random), 5,
                             hg + 0.1 + 3 * unit(random)};
    auto extent = [&] {
      return std::floor(4 * unit(random)) + (unit(random) < 0.5 ? unit(random) : 0);
    };
    const BoardSettings board{extent(), extent(), 0.5 + unit(random)};
    SCOPED_TRACE(testing::Message() << "SIZE " << size << " HG " << hg << " EDGE " << sizes.EDGE
                                    << " BOARDX " << board.BOARDX << " BOARDY " << board.BOARDY);
    ASSERT_FALSE(BoardFault(sizes, board, nullptr));
    const Mesh mesh = BuildBoardMesh(sizes, board);
    ASSERT_EQ(SolidFaults(mesh, mesh.triangles.size() < 1500), "");
    const Box box = BoundingBox(mesh);
    const int steps = 23;
    for (int i = 0; i <= steps; ++i) {
      for (int j = 0; j <= steps; ++j) {
        const double x = box.min.x + (box.max.x - box.min.x) * i / steps;
        const double y = box.min.y + (box.max.y - box.min.y) * j / steps;
        ASSERT_NEAR(MeshHeight(mesh, x, y), RailsHeight(sizes, board, x, y), 1e-9) << x << " " << y;
      }
    }
  }
}

TEST(BoardMesh, CrossingSlopesMeetAlongTheDiagonals) {
  const Mesh mesh = BuildBoardMesh(Sizes, {2, 2, 2});
  const double e = Sizes.EDGE - Sizes.HG, c = Sizes.SIZE;  // the middle crossing at (c, c)
  int inside = 0;
  for (const Vec3& v : mesh.vertices) {
    if (std::abs(v.x - c) < e - 1e-9 && std::abs(v.y - c) < e - 1e-9) {
      ++inside;
      EXPECT_DOUBLE_EQ(v.x, c);
      EXPECT_DOUBLE_EQ(v.y, c);
    }
  }
  EXPECT_EQ(inside, 1);
}

// A rail's end at the board's edge lies in the plane of the outer rail's slope: beyond the
// outer rail along x there is no crease, so every top point there with x > BOARDX*SIZE lies
// on the rim or on the slope's foot.
TEST(BoardMesh, RailEndsLieInTheOuterRailsSlope) {
  const BoardSettings board{3, 2, 2};
  const Mesh mesh = BuildBoardMesh(Sizes, board);
  const double e = Sizes.EDGE - Sizes.HG, end = board.BOARDX * Sizes.SIZE;
  for (const Vec3& v : mesh.vertices) {
    if (v.z < 0 || v.x <= end + 1e-9) continue;
    const bool rim =
        std::abs(v.y + e) < 1e-9 || std::abs(v.y - board.BOARDY * Sizes.SIZE - e) < 1e-9;
    const bool foot = std::abs(v.x - end - e) < 1e-9;
    EXPECT_TRUE(rim || foot) << v.x << " " << v.y << " " << v.z;
  }
}

TEST(BoardMesh, SettingsThatGiveNoSoundSolidAreRefused) {
  const struct {
    SizeSettings sizes;
    BoardSettings board;
  } cases[] = {
      {Sizes, {-1, 3, 2}},
      {Sizes, {3, -0.5, 2}},
      {Sizes, {3, 3, 0}},
      {Sizes, {3, 3, -1}},
      {{2, 12, 2, 5, 2.5}, {3, 3, 2}},
      {{0.2, 12, 2, 5, 0.2}, {3, 3, 2}},
      {{0.2, 0, 2, 5, 2.5}, {3, 3, 2}},
      {Sizes, {1000, 1000, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.board.BOARDX) + " x " + std::to_string(c.board.BOARDY));
    std::string err;
    EXPECT_TRUE(BoardFault(c.sizes, c.board, &err));
    EXPECT_NE(err, "");
  }
}

}  // namespace

}  // namespace mesh
