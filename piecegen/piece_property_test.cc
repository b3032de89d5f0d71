// Properties that every traced piece and every polyhedron written for it must have, checked
// over many generated drawings and a few extreme ones.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "piecegen/inset_polyhedron.h"
#include "piecegen/piece_loop.h"
#include "piecegen/prism_polyhedron.h"
#include "pieces/erase_piece.h"
#include "pieces/piece_scan.h"
#include "pieces/trace_outline.h"
#include "testsupport/polyhedron_mesh.h"
#include "testsupport/test_drawing.h"

using pieces::CornerInwardX;
using pieces::CornerInwardY;
using pieces::DirectionOf;
using pieces::DoubledGrid;
using pieces::ErasePiece;
using pieces::FindNextPiece;
using pieces::IsConcave;
using pieces::OutlineVertex;
using pieces::Piece;
using pieces::PieceOutline;
using pieces::PieceScan;
using pieces::PolyminoSettings;
using pieces::TraceOutline;
using testsupport::Captured;
using testsupport::Drawing;
using testsupport::IsClosedAndConsistent;
using testsupport::LoadDrawing;
using testsupport::MakeDrawing;
using testsupport::PolyhedronMesh;
using testsupport::ReadPolyhedron;
using testsupport::SignedVolume;

namespace {

constexpr double Size = 10;  // square size of every drawing here
constexpr double ZBottom = 0;
constexpr double ZTop = 5;
constexpr double ER = Size / 10;  // as the header defines it
constexpr double HG = 0.05;

// ---- What a piece should be, worked out from the drawing's cells alone ----

struct Piece {
  int8_t value;
  int32_t firstRow, firstColumn;  // its first cell in reading order
  std::vector<bool> cells;        // which cells of the drawing belong to it
  std::vector<bool> filled;       // the cells inside its outline (see FilledRegion)
};

// The region inside the piece's outline: the piece and every cell it shuts off from the
// outside. The outline passes through a point where two of the piece's cells touch only
// at a corner, so the outside reaches across such points: outside cells join diagonally.
std::vector<bool> FilledRegion(const Drawing& d, const Piece& piece) {
  const int32_t w = d.width + 2, h = d.height + 2;
  auto inPiece = [&](int32_t r, int32_t j) {
    return r >= 1 && j >= 1 && r <= d.height && j <= d.width &&
           piece.cells[(r - 1) * d.width + (j - 1)];
  };
  std::vector<bool> outside(w * h, false);
  std::vector<std::pair<int32_t, int32_t>> pending = {{0, 0}};
  outside[0] = true;
  while (!pending.empty()) {
    auto [r, j] = pending.back();
    pending.pop_back();
    for (int32_t dr = -1; dr <= 1; ++dr) {
      for (int32_t dj = -1; dj <= 1; ++dj) {
        int32_t nr = r + dr, nj = j + dj;
        if (nr < 0 || nj < 0 || nr >= h || nj >= w || outside[nr * w + nj]) continue;
        if (inPiece(nr, nj)) continue;
        outside[nr * w + nj] = true;
        pending.push_back({nr, nj});
      }
    }
  }
  std::vector<bool> filled(d.cells.size());
  for (int32_t r = 0; r < d.height; ++r) {
    for (int32_t j = 0; j < d.width; ++j) filled[r * d.width + j] = !outside[(r + 1) * w + j + 1];
  }
  return filled;
}

// The pieces of a drawing (cells of one value joined by their sides), in the order of their
// first cell in reading order.
std::vector<Piece> PiecesOf(const Drawing& d) {
  std::vector<Piece> pieces;
  std::vector<bool> taken(d.cells.size(), false);
  for (int32_t start = 0; start < static_cast<int32_t>(d.cells.size()); ++start) {
    if (d.cells[start] == 0 || taken[start]) continue;
    Piece piece{d.cells[start],
                start / d.width,
                start % d.width,
                std::vector<bool>(d.cells.size(), false),
                {}};
    std::vector<int32_t> pending = {start};
    taken[start] = true;
    while (!pending.empty()) {
      int32_t at = pending.back();
      pending.pop_back();
      piece.cells[at] = true;
      int32_t r = at / d.width, j = at % d.width;
      const int32_t near[4][2] = {{r, j - 1}, {r - 1, j}, {r, j + 1}, {r + 1, j}};
      for (const auto& [nr, nj] : near) {
        int32_t next = nr * d.width + nj;
        if (nr < 0 || nj < 0 || nr >= d.height || nj >= d.width) continue;
        if (taken[next] || d.cells[next] != piece.value) continue;
        taken[next] = true;
        pending.push_back(next);
      }
    }
    piece.filled = FilledRegion(d, piece);
    pieces.push_back(piece);
  }
  return pieces;
}

// The corners that the outline of a filled region must have, as (x, y, inner corner): one
// at every grid point with one or three filled cells around it, two where two filled cells
// touch only at that point.
std::vector<std::tuple<double, double, bool>> ExpectedCorners(const Drawing& d,
                                                              const std::vector<bool>& filled) {
  auto at = [&](int32_t r, int32_t j) {
    return r >= 0 && j >= 0 && r < d.height && j < d.width && filled[r * d.width + j];
  };
  std::vector<std::tuple<double, double, bool>> corners;
  for (int32_t l = 0; l <= d.height; ++l) {
    for (int32_t i = 0; i <= d.width; ++i) {
      bool upperLeft = at(l - 1, i - 1), upperRight = at(l - 1, i);
      bool lowerLeft = at(l, i - 1), lowerRight = at(l, i);
      int32_t count = upperLeft + upperRight + lowerLeft + lowerRight;
      double x = i * Size, y = (d.height - l) * Size;
      if (count == 1) corners.emplace_back(x, y, false);
      if (count == 3) corners.emplace_back(x, y, true);
      if (count == 2 && upperLeft == lowerRight) {
        corners.emplace_back(x, y, false);
        corners.emplace_back(x, y, false);
      }
    }
  }
  std::sort(corners.begin(), corners.end());
  return corners;
}

// ---- The outline ----

void CheckOutline(const PieceOutline& outline, const Drawing& d, const Piece& piece) {
  const std::vector<bool>& filled = piece.filled;
  const std::vector<OutlineVertex>& v = outline.vertices;
  const int32_t n = outline.Count();
  ASSERT_GE(n, 4);
  EXPECT_EQ(n % 2, 0);
  EXPECT_EQ(v[0].x, piece.firstColumn * Size);
  EXPECT_EQ(v[0].y, (d.height - piece.firstRow) * Size);
  EXPECT_EQ(v[0].flags, 0x02);
  double doubleArea = 0;
  int32_t convex = 0, concave = 0;
  std::vector<std::tuple<double, double, bool>> corners;
  for (int32_t k = 0; k < n; ++k) {
    const OutlineVertex& a = v[k];
    const OutlineVertex& b = v[(k + 1) % n];
    doubleArea += a.x * b.y - b.x * a.y;
    EXPECT_EQ(a.flags & 0xC8, 0) << "vertex " << k;
    // Edges alternate, starting along x, and run in the direction their corner names.
    const int32_t direction = DirectionOf(a.flags);
    EXPECT_EQ(direction % 2, k % 2) << "vertex " << k;
    switch (direction) {
      case 0:
        EXPECT_TRUE(b.x > a.x && b.y == a.y) << "vertex " << k;
        break;
      case 1:
        EXPECT_TRUE(b.y < a.y && b.x == a.x) << "vertex " << k;
        break;
      case 2:
        EXPECT_TRUE(b.x < a.x && b.y == a.y) << "vertex " << k;
        break;
      case 3:
        EXPECT_TRUE(b.y > a.y && b.x == a.x) << "vertex " << k;
        break;
    }
    // An inner corner is a counter-clockwise turn from the edge that arrives.
    const int32_t arriving = DirectionOf(v[(k + n - 1) % n].flags);
    EXPECT_EQ(IsConcave(a), ((direction - arriving) & 3) == 3) << "vertex " << k;
    (IsConcave(a) ? concave : convex)++;
    corners.emplace_back(a.x, a.y, IsConcave(a));
    // A small move along the inward signs lands inside the region.
    const double g = Size / 4;
    const double ix = a.x + (a.flags & CornerInwardX ? g : -g);
    const double iy = a.y + (a.flags & CornerInwardY ? g : -g);
    const int32_t column = static_cast<int32_t>(std::floor(ix / Size));
    const int32_t row = d.height - 1 - static_cast<int32_t>(std::floor(iy / Size));
    ASSERT_TRUE(row >= 0 && column >= 0 && row < d.height && column < d.width) << "vertex " << k;
    EXPECT_TRUE(filled[row * d.width + column]) << "vertex " << k;
  }
  EXPECT_EQ(convex - concave, 4);
  // Clockwise: the signed area is minus the area enclosed.
  const int32_t filledCells = static_cast<int32_t>(std::count(filled.begin(), filled.end(), true));
  EXPECT_EQ(doubleArea / 2, -filledCells * Size * Size);
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(corners, ExpectedCorners(d, filled));
}

// ---- The polyhedra ----

// A closed, consistently oriented surface of flat faces, each clockwise seen from outside,
// that uses every point; returns the volume it encloses.
double CheckClosedMesh(const PolyhedronMesh& mesh) {
  EXPECT_TRUE(IsClosedAndConsistent(mesh));
  std::vector<bool> used(mesh.points.size(), false);
  for (const std::vector<int>& face : mesh.faces) {
    EXPECT_GE(face.size(), 3u);
    // Flat: every point on the plane of the face (normal by Newell's method).
    std::array<double, 3> normal = {0, 0, 0};
    for (size_t i = 0; i < face.size(); ++i) {
      const auto& p = mesh.points[face[i]];
      const auto& q = mesh.points[face[(i + 1) % face.size()]];
      normal[0] += (p[1] - q[1]) * (p[2] + q[2]);
      normal[1] += (p[2] - q[2]) * (p[0] + q[0]);
      normal[2] += (p[0] - q[0]) * (p[1] + q[1]);
    }
    const auto& o = mesh.points[face[0]];
    double farthest = 0;
    for (int index : face) {
      const auto& p = mesh.points[index];
      farthest = std::max(farthest, std::abs(normal[0] * (p[0] - o[0]) + normal[1] * (p[1] - o[1]) +
                                             normal[2] * (p[2] - o[2])));
      used[index] = true;
    }
    EXPECT_LT(farthest, 1e-6) << "face starting " << face[0] << " is not flat";
  }
  EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "points on no face";
  // Clockwise from outside means the right-hand normals point inwards.
  return -SignedVolume(mesh);
}

// The polyhedron statement that write() produces, evaluated with this file's ER and HG.
template <typename Write>
PolyhedronMesh WrittenPolyhedron(Write write) {
  const std::string text = Captured(write);
  EXPECT_EQ(text.rfind("polyhedron(\npoints=[[", 0), 0u) << text;
  try {
    return ReadPolyhedron(text, {{"ER", ER}, {"HG", HG}});
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what() << "\n" << text;
    return {};
  }
}

void CheckPolyhedra(const PieceOutline& outline, const Piece& piece, bool useHG) {
  const int32_t n = outline.Count();
  int32_t convex = 0;
  for (const OutlineVertex& v : outline.vertices) convex += !IsConcave(v);
  const double area =
      static_cast<double>(std::count(piece.filled.begin(), piece.filled.end(), true)) * Size * Size;

  PieceCounts counts;
  PolyhedronMesh prism =
      WrittenPolyhedron([&] { counts = WritePrismPolyhedron(outline, ZBottom, ZTop, useHG); });
  EXPECT_EQ(counts.points, 2 * n);
  EXPECT_EQ(counts.faces, n + 2);
  EXPECT_EQ(static_cast<int32_t>(prism.points.size()), counts.points);
  EXPECT_EQ(static_cast<int32_t>(prism.faces.size()), counts.faces);
  const double prismVolume = CheckClosedMesh(prism);
  if (useHG) {
    EXPECT_GT(prismVolume, 0);
    EXPECT_LT(prismVolume, area * (ZTop - ZBottom));
  } else {
    EXPECT_NEAR(prismVolume, area * (ZTop - ZBottom), 1e-6);
  }

  PolyhedronMesh inset =
      WrittenPolyhedron([&] { counts = WriteInsetPolyhedron(outline, ZBottom, ZTop, useHG); });
  EXPECT_EQ(counts.points, 4 * (n - convex) + 6 * convex);
  EXPECT_EQ(counts.faces, 2 + 3 * convex + 3 * n);
  EXPECT_EQ(static_cast<int32_t>(inset.points.size()), counts.points);
  EXPECT_EQ(static_cast<int32_t>(inset.faces.size()), counts.faces);
  const double insetVolume = CheckClosedMesh(inset);
  EXPECT_GT(insetVolume, 0);
  EXPECT_LT(insetVolume, prismVolume);
}

// ---- Whole drawings ----

// The drawing area of the doubled grid, row by row.
std::vector<int8_t> SubCells(const Drawing& d) {
  std::vector<int8_t> cells;
  for (int32_t y = 1; y <= 2 * d.height; ++y) {
    for (int32_t x = 1; x <= 2 * d.width; ++x) cells.push_back(DoubledGrid[x][y]);
  }
  return cells;
}

// Every piece of the drawing, one at a time as the piece loop takes them: found at its first
// cell, traced, removed exactly with its own cells, and written as closed polyhedra. Then the
// piece loop itself must write the same pieces.
void CheckDrawing(const Drawing& d, bool useHG, int32_t type) {
  const std::vector<Piece> pieces = PiecesOf(d);
  const PolyminoSettings settings{type, Size, ZTop, ZBottom};
  LoadDrawing(d, Size);
  PieceScan scan{d.width, d.height};
  std::string written;
  size_t found = 0;
  for (; FindNextPiece(scan); ++found) {
    ASSERT_LT(found, pieces.size());
    const Piece& piece = pieces[found];
    ASSERT_EQ(scan.x, 2 * piece.firstColumn + 1);
    ASSERT_EQ(scan.y, 2 * piece.firstRow + 1);
    ASSERT_EQ(DoubledGrid[scan.x][scan.y], piece.value);
    PieceOutline outline = TraceOutline(scan.x, scan.y, piece.value);
    CheckOutline(outline, d, piece);
    CheckPolyhedra(outline, piece, useHG);
    written += Captured([&] { WritePiece(outline, settings); });

    // Removal clears the piece's cells, whole, and changes nothing else.
    std::vector<int8_t> expected = SubCells(d);
    for (size_t k = 0; k < expected.size(); ++k) {
      const int32_t x = static_cast<int32_t>(k % (2 * d.width)) + 1;
      const int32_t y = static_cast<int32_t>(k / (2 * d.width)) + 1;
      if (piece.cells[(y - 1) / 2 * d.width + (x - 1) / 2]) expected[k] = 0;
    }
    ErasePiece(scan.x, scan.y);
    EXPECT_EQ(SubCells(d), expected) << "removal of the piece at " << scan.x << "," << scan.y;
  }
  EXPECT_EQ(found, pieces.size());
  LoadDrawing(d, Size);
  EXPECT_EQ(Captured([&] { WriteAllPieces(d.width, d.height, settings); }), written);
}

std::string Show(const Drawing& d) {
  std::string shown;
  for (int32_t r = 0; r < d.height; ++r) {
    for (int32_t j = 0; j < d.width; ++j) {
      int8_t v = d.cells[r * d.width + j];
      shown += v == 0 ? '.' : v < 0 ? '-' : char('A' + v - 1);
    }
    shown += '\n';
  }
  return shown;
}

// A random drawing: scattered cells, overlapping rectangles and rings, or a sparse diagonal
// pattern whose cells meet at corners; with one to three values that touch each other.
Drawing RandomDrawing(std::mt19937& random) {
  auto uniform = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  Drawing d;
  d.width = uniform(1, 10);
  d.height = uniform(1, 10);
  d.cells.assign(d.width * d.height, 0);
  const int8_t values[] = {1, 2, -1};
  const int32_t valueCount = uniform(1, 3);
  auto value = [&] { return values[uniform(0, valueCount - 1)]; };
  switch (uniform(0, 2)) {
    case 0: {
      const int32_t percent = uniform(30, 95);
      for (int8_t& cell : d.cells) cell = uniform(1, 100) <= percent ? value() : 0;
      break;
    }
    case 1:
      for (int32_t shapes = uniform(1, 6); shapes > 0; --shapes) {
        int32_t r0 = uniform(0, d.height - 1), r1 = uniform(r0, d.height - 1);
        int32_t j0 = uniform(0, d.width - 1), j1 = uniform(j0, d.width - 1);
        const bool ring = uniform(0, 1) == 1;
        const int8_t v = uniform(0, 4) == 0 ? 0 : value();
        for (int32_t r = r0; r <= r1; ++r) {
          for (int32_t j = j0; j <= j1; ++j) {
            if (!ring || r == r0 || r == r1 || j == j0 || j == j1) d.cells[r * d.width + j] = v;
          }
        }
      }
      break;
    case 2: {
      const int32_t percent = uniform(50, 100);
      for (int32_t r = 0; r < d.height; ++r) {
        for (int32_t j = 0; j < d.width; ++j) {
          bool on = (r + j) % 2 == 0 ? uniform(1, 100) <= percent : uniform(1, 100) <= 15;
          d.cells[r * d.width + j] = on ? value() : 0;
        }
      }
      break;
    }
  }
  return d;
}

TEST(PieceProperties, GeneratedDrawings) {
  std::mt19937 random(20240611);
  for (int32_t i = 0; i < 3000; ++i) {
    Drawing d = RandomDrawing(random);
    const bool useHG = i % 2 == 1;
    const int32_t type = useHG ? 1 + 2 * (i / 2 % 6) : 2 * (i / 2 % 6);
    SCOPED_TRACE("drawing " + std::to_string(i) + ", type " + std::to_string(type) + "\n" +
                 Show(d));
    CheckDrawing(d, useHG, type);
    if (HasFailure()) break;
  }
}

TEST(PieceProperties, CombWithThousandsOfCorners) {
  // A spine down the left, a tooth along every fourth line, and a bump under every other
  // cell of each tooth: 25 teeth of 196 corners, two inner corners at the spine between
  // teeth, and the spine's two outer ends.
  std::vector<std::string> lines(MaxObjectSize, std::string(MaxObjectSize, '.'));
  for (int32_t r = 0; r < MaxObjectSize; ++r) {
    if (r % 4 == 0) lines[r] = std::string(MaxObjectSize, 'X');
    if (r % 4 == 1) {
      for (int32_t j = 2; j < MaxObjectSize; j += 2) lines[r][j] = 'X';
    }
    if (r <= 96) lines[r][0] = 'X';
  }
  Drawing d = MakeDrawing(lines);
  LoadDrawing(d, Size);
  const PieceOutline outline = TraceOutline(1, 1, 1);
  EXPECT_GT(outline.Count(), 998);
  EXPECT_EQ(outline.Count(), 25 * 196 + 24 * 2 + 2);
  CheckDrawing(d, false, 0);
  CheckDrawing(d, true, 5);
}

TEST(PieceProperties, LargestDrawingOfOneValue) {
  CheckDrawing(
      MakeDrawing(std::vector<std::string>(MaxObjectSize, std::string(MaxObjectSize, 'X'))), false,
      0);
}

}  // namespace
