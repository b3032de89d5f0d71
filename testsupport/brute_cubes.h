// Puzzles of cubes counted the plain way, for the tests of polysolve in space, with code that
// shares nothing with the search: every tiling by placing whole pieces on the first empty cube,
// then the classes under the region's symmetries by Burnside's lemma.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {

namespace cubes {

using Point = std::array<int, 3>;  // x, y, z
using Body = std::vector<Point>;   // sorted
using Matrix = std::array<Point, 3>;

inline Point Apply(const Matrix& m, Point p) {
  Point q{};
  for (int i = 0; i < 3; ++i) q[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2];
  return q;
}

inline Matrix Product(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      m[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    }
  }
  return m;
}

// The rotations of space: everything that quarter turns about x and about y make, found by
// closing the set under them; with mirrors, each also after the point reflection.
inline std::vector<Matrix> Symmetries(bool mirrors) {
  const Matrix turnX = {Point{1, 0, 0}, Point{0, 0, -1}, Point{0, 1, 0}};
  const Matrix turnY = {Point{0, 0, 1}, Point{0, 1, 0}, Point{-1, 0, 0}};
  std::vector<Matrix> all = {{Point{1, 0, 0}, Point{0, 1, 0}, Point{0, 0, 1}}};
  for (size_t i = 0; i < all.size(); ++i) {
    for (const Matrix& turn : {turnX, turnY}) {
      Matrix next = Product(turn, all[i]);
      if (std::find(all.begin(), all.end(), next) == all.end()) all.push_back(next);
    }
  }
  if (mirrors) {
    const Matrix inversion = {Point{-1, 0, 0}, Point{0, -1, 0}, Point{0, 0, -1}};
    for (size_t i = 0, n = all.size(); i < n; ++i) all.push_back(Product(inversion, all[i]));
  }
  return all;
}

inline Body Moved(Body body) {
  Point low = body.empty() ? Point{} : body[0];
  for (const Point& p : body) {
    for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], p[a]);
  }
  for (Point& p : body) {
    for (int a = 0; a < 3; ++a) p[a] -= low[a];
  }
  std::sort(body.begin(), body.end());
  return body;
}

inline Body Applied(const Matrix& m, const Body& body) {
  Body out;
  for (const Point& p : body) out.push_back(Apply(m, p));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace cubes

struct CubeCount {
  int64_t tilings = 0;  // pieces of one shape not told apart
  int64_t distinct = 0;
};

// Counts the tilings of the region by the pieces (each used once), pieces turned but never
// mirrored, and their classes under the rotations of the region, and its reflections too when
// the pieces' mirror images are the same set of shapes.
inline CubeCount BruteForceCubes(const std::vector<cubes::Body>& pieces,
                                 const cubes::Body& region) {
  using namespace cubes;
  const std::vector<Matrix> rotations = Symmetries(false);
  // Each piece's orientations, and a name for its shape: its smallest orientation.
  std::vector<std::vector<Body>> turns;
  std::vector<Body> names;
  for (const Body& piece : pieces) {
    std::set<Body> seen;
    for (const Matrix& m : rotations) seen.insert(Moved(Applied(m, piece)));
    turns.emplace_back(seen.begin(), seen.end());
    names.push_back(*seen.begin());
  }
  auto nameOf = [&](const Body& body) {
    Body smallest;
    for (const Matrix& m : rotations) {
      Body turned = Moved(Applied(m, body));
      if (smallest.empty() || turned < smallest) smallest = turned;
    }
    return smallest;
  };

  // Every tiling, as the set of the pieces' bodies: a set, so pieces of one shape are not
  // told apart. The board is a box of flags around the region with a margin wider than any
  // piece, a cube's index ((z * depth) + y) * width + x, so that the empty cube of the
  // smallest index is the first in (z, y, x) order: every cube before it is filled, so the
  // piece that covers it does so with its own first cube in that order.
  constexpr int margin = 6;
  Point low = region.empty() ? Point{} : region[0], high = low;
  for (const Point& p : region) {
    for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], p[a]), high[a] = std::max(high[a], p[a]);
  }
  const int width = high[0] - low[0] + 1 + 2 * margin, depth = high[1] - low[1] + 1 + 2 * margin;
  auto index = [&](Point p) {
    return ((p[2] - low[2] + margin) * depth + p[1] - low[1] + margin) * width + p[0] - low[0] +
           margin;
  };
  auto pointOf = [&](int i) {
    return Point{i % width - margin + low[0], i / width % depth - margin + low[1],
                 i / width / depth - margin + low[2]};
  };
  std::vector<char> empty(static_cast<size_t>(width) * depth * (high[2] - low[2] + 1 + 2 * margin),
                          0);
  for (const Point& p : region) empty[index(p)] = 1;
  // Each orientation as offsets from its first cube.
  std::vector<std::vector<std::vector<int>>> offsets(pieces.size());
  for (size_t p = 0; p < pieces.size(); ++p) {
    for (const Body& turn : turns[p]) {
      const Point first = *std::min_element(turn.begin(), turn.end(), [](Point a, Point b) {
        return std::make_tuple(a[2], a[1], a[0]) < std::make_tuple(b[2], b[1], b[0]);
      });
      std::vector<int> offset;
      for (const Point& q : turn) {
        offset.push_back(((q[2] - first[2]) * depth + q[1] - first[1]) * width + q[0] - first[0]);
      }
      offsets[p].push_back(offset);
    }
  }
  int left = static_cast<int>(region.size());
  std::vector<bool> used(pieces.size(), false);
  std::vector<std::vector<int>> placed;
  std::set<std::set<Body>> tilings;
  auto fill = [&](auto&& self, int from) -> void {
    if (left == 0) {
      std::set<Body> tiling;
      for (const std::vector<int>& cells : placed) {
        Body body;
        for (int i : cells) body.push_back(pointOf(i));
        std::sort(body.begin(), body.end());
        tiling.insert(body);
      }
      tilings.insert(tiling);
      return;
    }
    int target = from;
    while (!empty[target]) ++target;
    for (size_t p = 0; p < pieces.size(); ++p) {
      if (used[p]) continue;
      for (const std::vector<int>& offset : offsets[p]) {
        if (!std::all_of(offset.begin(), offset.end(), [&](int d) { return empty[target + d]; })) {
          continue;
        }
        std::vector<int> cells;
        for (int d : offset) cells.push_back(target + d), empty[target + d] = 0;
        used[p] = true;
        left -= static_cast<int>(cells.size());
        placed.push_back(cells);
        self(self, target);
        placed.pop_back();
        left += static_cast<int>(cells.size());
        used[p] = false;
        for (int i : cells) empty[i] = 1;
      }
    }
  };
  fill(fill, 0);

  // The region's symmetries: the transforms that map its cubes onto themselves once moved
  // back to the corner, with the reflections when the mirrored shapes are the same set.
  std::vector<Body> shapes = names, mirrored;
  const Matrix mirror = {Point{-1, 0, 0}, Point{0, 1, 0}, Point{0, 0, 1}};
  for (const Body& piece : pieces) mirrored.push_back(nameOf(Applied(mirror, piece)));
  std::sort(shapes.begin(), shapes.end());
  std::sort(mirrored.begin(), mirrored.end());
  const Body corner = Moved(region);
  std::vector<std::pair<Matrix, Point>> group;
  for (const Matrix& m : Symmetries(shapes == mirrored)) {
    Body image = Applied(m, region);
    Body moved = Moved(image);
    if (moved != corner) continue;
    Point imageLow = image[0];
    for (const Point& p : image) {
      for (int a = 0; a < 3; ++a) imageLow[a] = std::min(imageLow[a], p[a]);
    }
    group.push_back({m, {low[0] - imageLow[0], low[1] - imageLow[1], low[2] - imageLow[2]}});
  }
  // Burnside: the classes are the average number of tilings that a symmetry keeps.
  int64_t fixedSum = 0;
  for (const auto& [m, shift] : group) {
    for (const std::set<Body>& tiling : tilings) {
      std::set<Body> image;
      for (const Body& body : tiling) {
        Body moved;
        for (const Point& p : body) {
          Point q = Apply(m, p);
          moved.push_back({q[0] + shift[0], q[1] + shift[1], q[2] + shift[2]});
        }
        std::sort(moved.begin(), moved.end());
        image.insert(moved);
      }
      fixedSum += image == tiling;
    }
  }
  // The sum is a multiple of the group's order; -1 says that it is not.
  const int64_t order = static_cast<int64_t>(group.size());
  const int64_t classes = order == 0 ? 0 : fixedSum % order ? -1 : fixedSum / order;
  return {static_cast<int64_t>(tilings.size()), classes};
}

}  // namespace testsupport
