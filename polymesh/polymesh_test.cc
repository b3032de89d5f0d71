// The tray's map of labels, seen in the solid that polymesh makes: each piece's label engraved
// into the floor where that piece stands, centred on its cell farthest from its outline.
#include "polymesh/polymesh.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace polymesh {
namespace {

constexpr double Size = 10, Depth = 0.6;

// The twelve pentominoes in 6 by 10, one letter a piece.
const std::vector<std::string> Rows = {"VZLLLLUUUI", "VZZZWLUXUI", "VVVZWWXXXI",
                                       "YYYYFWWXTI", "PPYFFFNNTI", "PPPFNNNTTT"};

std::string TrayFile() {
  const std::string path = testing::TempDir() + "tray_map.txt";
  std::ofstream file(path);
  file << "PolyminoType=5\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n"
          "TrayWall=2\nTrayFloor=1.5\nTrayDepth=4\nTrayGap=0.3\n"
          "start2d V=1 Z=2 L=3 U=4 I=5 W=6 X=7 Y=8 F=9 P=10 N=11 T=12\n";
  for (const std::string& row : Rows) file << row << "\n";
  file << "end2d\n";
  return path;
}

// The letter whose cell holds the point, or 0 outside the drawing.
char LetterAt(double x, double y) {
  const int column = static_cast<int>(std::floor(x / Size));
  const int row = static_cast<int>(Rows.size()) - 1 - static_cast<int>(std::floor(y / Size));
  if (row < 0 || row >= static_cast<int>(Rows.size()) || column < 0 || column >= 10) return 0;
  return Rows[row][column];
}

// Of a letter's cells in reading order, the first of those whose centre lies farthest from the
// piece's outline: the sides of its cells that border no cell of its own.
std::pair<int, int> FarthestCell(char letter) {
  const int height = static_cast<int>(Rows.size());
  auto own = [&](int r, int c) {
    return r >= 0 && r < height && c >= 0 && c < 10 && Rows[r][c] == letter;
  };
  struct Side {
    double x0, y0, x1, y1;
  };
  std::vector<Side> sides;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < 10; ++c) {
      if (!own(r, c)) continue;
      const double left = c * Size, right = left + Size, top = (height - r) * Size,
                   bottom = top - Size;
      if (!own(r - 1, c)) sides.push_back({left, top, right, top});
      if (!own(r + 1, c)) sides.push_back({left, bottom, right, bottom});
      if (!own(r, c - 1)) sides.push_back({left, bottom, left, top});
      if (!own(r, c + 1)) sides.push_back({right, bottom, right, top});
    }
  }
  std::pair<int, int> best{-1, -1};
  double bestDistance = -1;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < 10; ++c) {
      if (!own(r, c)) continue;
      const double x = (c + 0.5) * Size, y = (height - r - 0.5) * Size;
      double distance = 1e9;
      for (const Side& s : sides) {
        const double nx = std::clamp(x, s.x0, s.x1), ny = std::clamp(y, s.y0, s.y1);
        distance = std::min(distance, std::hypot(x - nx, y - ny));
      }
      if (distance > bestDistance + 1e-9) best = {r, c}, bestDistance = distance;
    }
  }
  return best;
}

TEST(TrayMap, EachLabelStandsOnItsPiecesFarthestCell) {
  PolymeshOptions options;
  options.command = Command::Tray;
  options.files = {TrayFile()};
  options.labels = LabelFace::Top;
  options.labelDepth = Depth;
  options.segments = 8;
  const mesh::SolidList solids = ModelSolids(options);
  ASSERT_EQ(solids.count, 1u);
  const mesh::Mesh tray = solids.make(0).mesh;
  // The pockets' floors: the triangles that look up Depth below the tray's floor (at
  // PolyminoZBottom), each with all its corners in the cells of one piece.
  struct Ink {
    double area = 0, minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  };
  std::map<char, Ink> inks;
  for (const mesh::Triangle& t : tray.triangles) {
    const mesh::Vec3 a = tray.vertices[t[0]], b = tray.vertices[t[1]], c = tray.vertices[t[2]];
    const double up = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(a.z + Depth) > 1e-9 || std::abs(b.z + Depth) > 1e-9 ||
        std::abs(c.z + Depth) > 1e-9 || up <= 0) {
      continue;
    }
    const char letter = LetterAt((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3);
    ASSERT_NE(letter, 0) << "a pocket outside the drawing";
    Ink& ink = inks[letter];
    ink.area += up / 2;
    for (const mesh::Vec3& v : {a, b, c}) {
      EXPECT_EQ(LetterAt(v.x, v.y), letter) << "a pocket of " << letter << " reaches its outline";
      ink.minX = std::min(ink.minX, v.x), ink.maxX = std::max(ink.maxX, v.x);
      ink.minY = std::min(ink.minY, v.y), ink.maxY = std::max(ink.maxY, v.y);
    }
  }
  for (const char letter : std::string("VZLUIWXYFPNT")) {
    ASSERT_EQ(inks.count(letter), 1u) << letter << " has no label";
    const Ink& ink = inks[letter];
    EXPECT_GT(ink.area, 3) << letter;
    const auto [row, column] = FarthestCell(letter);
    EXPECT_NEAR((ink.minX + ink.maxX) / 2, (column + 0.5) * Size, 1e-6) << letter;
    EXPECT_NEAR((ink.minY + ink.maxY) / 2, (static_cast<double>(Rows.size()) - row - 0.5) * Size,
                1e-6)
        << letter;
  }
  EXPECT_EQ(inks.size(), 12u);
}

}  // namespace
}  // namespace polymesh
