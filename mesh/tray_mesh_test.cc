// The tray's solid as properties over many regions: a sound closed mesh of genus 0 in one
// part, its bounding box where the model puts it, its volume that of the closed form the
// render tests hold OpenSCAD's tray to, and its faces on the exact surface.
#include "mesh/tray_mesh.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/mesh_check.h"
#include "testsupport/piece_measure.h"
#include "testsupport/tray_volume.h"

namespace mesh {

using pieces::FindTrayRegion;
using pieces::PlaceFingerNotches;
using pieces::TrayRegion;
using pieces::TraySettings;
using testsupport::CellRows;
using testsupport::CheckMesh;
using testsupport::SolidFaults;
using testsupport::TrayVolume;

namespace {

struct Sizes {
  double cell = 10, wall = 2, floor = 1.5, depth = 4, gap = 0.3, bottom = 0;
};

struct TrayCase {
  std::string name;
  std::vector<std::string> rows;  // '.' empty, any other character a piece cell
  Sizes sizes = {};
  int segments = 40;
};

struct Built {
  CellRows drawing;
  TraySettings settings;
  TrayRegion region;
  Mesh mesh;
  std::string fault;  // of the settings, or of the construction
};

Built Build(const TrayCase& c) {
  Built b;
  std::vector<int8_t> cells;
  for (const std::string& row : c.rows) {
    std::vector<int> line;
    for (char ch : row) {
      line.push_back(ch == '.' ? 0 : 1 + (ch - 'A' + 26) % 26);
      cells.push_back(static_cast<int8_t>(line.back()));
    }
    b.drawing.push_back(line);
  }
  const auto height = static_cast<int32_t>(c.rows.size());
  const auto width = height == 0 ? 0 : static_cast<int32_t>(c.rows[0].size());
  const Sizes& s = c.sizes;
  b.settings = {{1, s.cell, s.bottom + 5, s.bottom}, s.wall, s.floor, s.depth, s.gap};
  b.region = FindTrayRegion(cells.data(), width, height);
  if (!b.region.Empty() && !TrayMeshFault(b.settings, b.region, &b.fault)) {
    BuildTrayMesh(b.settings, b.region, PlaceFingerNotches(cells.data(), width, height), c.segments,
                  &b.mesh, &b.fault);
  }
  return b;
}

// The five shapes of traygen's render tests, and regions that take each path of the
// construction: parts that meet at a corner, an island with a part of the region inside
// it, an island cut in two at a corner, notches of a radius within the wall (a pocket, not a
// cut through it), and facet counts that are not multiples of 4.
const std::vector<TrayCase>& Cases() {
  static const std::vector<TrayCase> cases = {
      {"pentomino rectangle",
       {"VZLLLLUUUI", "VZZZWLUXUI", "VVVZWWXXXI", "YYYYFWWXTI", "PPYFFFNNTI", "PPPFNNNTTT"}},
      {"L", {"A...", "A...", "ABBB", "CCCC"}},
      {"square with a hole",
       {"AAAAABBB", "AAAAABBB", "AAAAABBB", "DDD..BBB", "DDD..BBB", "DDDCCCCC", "DDDCCCCC",
        "DDDCCCCC"}},
      {"two regions", {"AA..B", "A...B", "..CCB"}},
      {"one cell", {"X"}, {8, 1.5, 1.5, 6, 0.25}},
      {"corner pinch", {"XX.", "X.X", "XXX"}},
      {"parts meeting at a corner", {"X..", ".X.", "..X"}},
      {"island with a part inside", {"XXXXX", "X...X", "X.X.X", "X...X", "XXXXX"}},
      {"island cut at a corner", {"XXXXX", "X..XX", "X.X.X", "XX..X", "XXXXX"}},
      {"notches within a thick wall", {"X.X", "...", "X.X"}, {10, 6, 1, 3, 0.5}},
      {"8 segments", {"AA..B", "A...B", "..CCB"}, {}, 8},
      {"7 segments", {"XX.", "X.X", "XXX"}, {}, 7},
      {"6 segments", {"X..", ".X.", "..X"}, {}, 6},
      {"lifted", {"XXX", "X.X", "XXX"}, {10, 2, 1.5, 4, 0.3, -2.5}, 12},
  };
  return cases;
}

void ExpectSoundTray(const TrayCase& c, bool checkIntersections) {
  SCOPED_TRACE(c.name);
  const Built b = Build(c);
  ASSERT_EQ(b.fault, "");
  ASSERT_FALSE(b.mesh.triangles.empty());
  EXPECT_EQ(SolidFaults(b.mesh, checkIntersections), "");
  // The box: the region's rectangle grown by gap and wall, from under the floor to the rim.
  const Sizes& s = c.sizes;
  const Box box = BoundingBox(b.mesh);
  const double grow = s.gap + s.wall;
  EXPECT_NEAR(box.min.x, b.region.x0 * s.cell - grow, 1e-9);
  EXPECT_NEAR(box.min.y, b.region.y0 * s.cell - grow, 1e-9);
  EXPECT_NEAR(box.max.x, b.region.x1 * s.cell + grow, 1e-9);
  EXPECT_NEAR(box.max.y, b.region.y1 * s.cell + grow, 1e-9);
  EXPECT_DOUBLE_EQ(box.min.z, s.bottom - s.floor);
  EXPECT_DOUBLE_EQ(box.max.z, s.bottom + s.depth);
  if (c.segments % 4 != 0) return;
  std::string refusal;
  const double expected =
      TrayVolume(b.drawing, {s.cell, s.wall, s.floor, s.depth, s.gap}, c.segments, refusal);
  if (!refusal.empty()) return;
  EXPECT_NEAR(CheckMesh(b.mesh).volume, expected, 1e-9 * expected);
}

TEST(TrayMesh, SoundSolidsOfTheRightSizeAndVolume) {
  for (const TrayCase& c : Cases()) ExpectSoundTray(c, true);
}

// Random drawings of up to 7 by 7 cells, with walls thin and thick, gaps narrow and wide and
// a few facet counts: every one a sound solid of the closed form's volume.
TEST(TrayMesh, RandomRegions) {
  std::mt19937 random(7);
  auto uniform = [&](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(random() % 1000) / 1000;
  };
  int built = 0;
  for (int round = 0; round < 400; ++round) {
    const int width = 1 + static_cast<int>(random() % 7),
              height = 1 + static_cast<int>(random() % 7);
    const int segments[] = {4, 8, 12, 40};
    TrayCase c{"round " + std::to_string(round), {}, {}, segments[random() % 4]};
    bool any = false;
    for (int r = 0; r < height; ++r) {
      std::string row;
      for (int col = 0; col < width; ++col) {
        const bool filled = random() % 100 < 60;
        row += filled ? static_cast<char>('A' + random() % 3) : '.';
        any = any || filled;
      }
      c.rows.push_back(row);
    }
    if (!any) continue;
    c.sizes.gap = uniform(0.05, 2);
    c.sizes.wall = uniform(0.5, 7);
    c.sizes.floor = uniform(0.5, 3);
    c.sizes.depth = uniform(1, 8);
    const Built b = Build(c);
    if (TrayMeshFault(b.settings, b.region, nullptr)) continue;
    ExpectSoundTray(c, width * height <= 16);
    ++built;
  }
  EXPECT_GT(built, 200);
}

// The largest drawings: a 99 by 99 checkerboard, whose cells all meet at corners around
// 4,900 islands, and a random drawing of that size.
TEST(TrayMesh, LargestDrawings) {
  TrayCase checkerboard{"checkerboard", {}, {8, 1.5, 1.5, 6, 0.25}};
  TrayCase scattered{"scattered", {}, {8, 1.5, 1.5, 6, 0.25}};
  std::mt19937 random(3);
  for (int r = 0; r < 99; ++r) {
    std::string a, b;
    for (int col = 0; col < 99; ++col) {
      a += (r + col) % 2 == 0 ? 'X' : '.';
      b += random() % 10 < 7 ? 'X' : '.';
    }
    checkerboard.rows.push_back(a);
    scattered.rows.push_back(b);
  }
  ExpectSoundTray(checkerboard, false);
  ExpectSoundTray(scattered, false);
}

// Every corner of the mesh lies on the exact surface: the levels of its three heights, and
// in plan on a straight wall line, on a rounded corner's circle or on a notch's circle.
TEST(TrayMesh, CornersOnTheExactSurface) {
  const TrayCase c{"one cell", {"X"}, {8, 1.5, 1.5, 6, 0.25}, 40};
  const Built b = Build(c);
  const double S = 8, g = 0.25, W = 1.5;
  const double lo = -g, hi = S + g;  // the cavity's square
  for (const Vec3& v : b.mesh.vertices) {
    EXPECT_TRUE(v.z == -1.5 || v.z == 0 || v.z == 6) << v.z;
    const double dx = std::max({lo - v.x, 0.0, v.x - hi}), dy = std::max({lo - v.y, 0.0, v.y - hi});
    const bool onCavity = (v.x == lo || v.x == hi) && v.y >= lo && v.y <= hi;
    const bool onCavityY = (v.y == lo || v.y == hi) && v.x >= lo && v.x <= hi;
    const bool onOutside = std::fabs(std::hypot(dx, dy) - W) < 1e-12;
    bool onNotch = false;
    for (const auto& [x, y] : {std::pair{S / 2, hi}, {S / 2, lo}, {hi, S / 2}, {lo, S / 2}}) {
      onNotch = onNotch || std::fabs(std::hypot(v.x - x, v.y - y) - S / 2) < 1e-12;
    }
    EXPECT_TRUE(onCavity || onCavityY || onOutside || onNotch) << v.x << ", " << v.y;
  }
}

TEST(TrayMeshFault, SettingsWithoutASolid) {
  const TrayRegion one = Build({"one", {"XX"}}).region;
  const TrayRegion two = Build({"two", {"X.X"}}).region;
  auto fault = [](const TrayRegion& region, Sizes s) {
    std::string err;
    const bool faulty =
        TrayMeshFault({{1, s.cell, 5, 0}, s.wall, s.floor, s.depth, s.gap}, region, &err);
    EXPECT_EQ(faulty, !err.empty());
    return err;
  };
  EXPECT_EQ(fault(one, {}), "");
  EXPECT_NE(fault(one, {0, 2, 1.5, 4, 0.3}), "");
  EXPECT_NE(fault(one, {10, 0, 1.5, 4, 0.3}), "");
  EXPECT_NE(fault(one, {10, 2, 0, 4, 0.3}), "");
  EXPECT_NE(fault(one, {10, 2, 1.5, -1, 0.3}), "");
  EXPECT_NE(fault(one, {10, 2, 1.5, 4, -0.1}), "");
  EXPECT_NE(fault(one, {10, 2, 1.5, 4, 0}), "");
  EXPECT_NE(fault(one, {10, 2, 1.5, 4, 5}), "");
  // A wall of 4.8 closes the outside's gaps of one part's cells (9.4 wide), not the
  // rectangle of two; 4.6 leaves them open.
  EXPECT_EQ(fault(one, {10, 4.6, 1.5, 4, 0.3}), "");
  EXPECT_NE(fault(one, {10, 4.8, 1.5, 4, 0.3}), "");
  EXPECT_EQ(fault(two, {10, 4.8, 1.5, 4, 0.3}), "");
  EXPECT_NE(fault(two, {10, 5, 1.5, 4, 0.3}), "");
  // At the bounds themselves: a wall of exactly half the cell less the gap closes the gaps,
  // and a gap of half the cell is refused also where the wall would not close anything.
  EXPECT_NE(fault(one, {10, 4.75, 1.5, 4, 0.25}), "");
  EXPECT_EQ(fault(one, {10, 4.7, 1.5, 4, 0.25}), "");
  EXPECT_NE(fault(two, {10, 2, 1.5, 4, 5}), "");
  EXPECT_EQ(fault(two, {10, 2, 1.5, 4, 4.9}), "");
}

}  // namespace

}  // namespace mesh
