#include "testsupport/tray_volume.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace testsupport {

namespace {

struct Cell {
  int row, column;
};

// The area of the union of the cells, each grown by g on every side, in a drawing of the
// given number of rows: the compressed grid of all the rectangles' edges, each of its
// rectangles counted when a grown cell covers its middle.
double GrownArea(const std::vector<Cell>& cells, int rows, double size, double g) {
  std::vector<double> xs, ys;
  for (const Cell& cell : cells) {
    double x = cell.column * size, y = (rows - 1 - cell.row) * size;
    xs.insert(xs.end(), {x - g, x + size + g});
    ys.insert(ys.end(), {y - g, y + size + g});
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  double area = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      double mx = (xs[i] + xs[i + 1]) / 2, my = (ys[j] + ys[j + 1]) / 2;
      bool covered = std::any_of(cells.begin(), cells.end(), [&](const Cell& cell) {
        double x = cell.column * size, y = (rows - 1 - cell.row) * size;
        return mx > x - g && mx < x + size + g && my > y - g && my < y + size + g;
      });
      if (covered) area += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
    }
  }
  return area;
}

// Clips a convex polygon to its points whose y is at most (keepBelow) or at least the limit.
std::vector<std::pair<double, double>> ClipY(const std::vector<std::pair<double, double>>& polygon,
                                             double limit, bool keepBelow) {
  std::vector<std::pair<double, double>> kept;
  auto inside = [&](const std::pair<double, double>& p) {
    return keepBelow ? p.second <= limit : p.second >= limit;
  };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) kept.push_back(a);
    if (inside(a) != inside(b)) {
      double t = (limit - a.second) / (b.second - a.second);
      kept.push_back({a.first + t * (b.first - a.first), limit});
    }
  }
  return kept;
}

}  // namespace

double NotchArea(double r, double w, int fn) {
  // OpenSCAD's circle: corner i at the angle 360 * i / fn degrees. With fn a multiple of 4
  // it is the same turned by any quarter turn, so one side serves for all four.
  std::vector<std::pair<double, double>> polygon;
  for (int i = 0; i < fn; ++i) {
    double a = 2 * M_PI * i / fn;
    polygon.push_back({r * std::cos(a), r * std::sin(a)});
  }
  polygon = ClipY(ClipY(polygon, 0, false), w, true);
  double twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    twice += a.first * b.second - b.first * a.second;
  }
  return std::abs(twice) / 2;
}

double TrayVolume(const CellRows& drawing, const TraySizes& s, int fn, std::string& refusal) {
  const int rows = static_cast<int>(drawing.size());
  const int columns = rows > 0 ? static_cast<int>(drawing[0].size()) : 0;
  // The outside: empty cells joined through sides to the border, found on a framed copy.
  const int fr = rows + 2, fc = columns + 2;
  auto piece = [&](int r, int c) {
    return r >= 1 && c >= 1 && r <= rows && c <= columns && drawing[r - 1][c - 1] != 0;
  };
  std::vector<bool> outside(static_cast<size_t>(fr * fc), false);
  std::vector<std::pair<int, int>> pending = {{0, 0}};
  outside[0] = true;
  while (!pending.empty()) {
    auto [r, c] = pending.back();
    pending.pop_back();
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
      int nr = r + step[0], nc = c + step[1];
      if (nr < 0 || nc < 0 || nr >= fr || nc >= fc || outside[nr * fc + nc] || piece(nr, nc))
        continue;
      outside[nr * fc + nc] = true;
      pending.push_back({nr, nc});
    }
  }
  // The region, and the region with everything it encloses (the parts).
  std::vector<Cell> region, filled;
  int top = rows, bottom = -1, left = columns, right = -1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (drawing[r][c] != 0) {
        region.push_back({r, c});
        top = std::min(top, r), bottom = std::max(bottom, r);
        left = std::min(left, c), right = std::max(right, c);
      }
      if (!outside[(r + 1) * fc + c + 1]) filled.push_back({r, c});
    }
  }
  if (region.empty()) {
    refusal = "the drawing has no piece cells";
    return 0;
  }
  auto isFilled = [&](int r, int c) { return !outside[(r + 1) * fc + c + 1]; };
  // Parts: groups of filled cells joined through sides.
  std::vector<int> part(static_cast<size_t>(rows * columns), -1);
  int parts = 0;
  for (const Cell& start : filled) {
    if (part[start.row * columns + start.column] >= 0) continue;
    std::vector<Cell> group = {start};
    part[start.row * columns + start.column] = parts;
    while (!group.empty()) {
      Cell cell = group.back();
      group.pop_back();
      const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& step : steps) {
        int nr = cell.row + step[0], nc = cell.column + step[1];
        if (nr < 0 || nc < 0 || nr >= rows || nc >= columns || !isFilled(nr, nc) ||
            part[nr * columns + nc] >= 0) {
          continue;
        }
        part[nr * columns + nc] = parts;
        group.push_back({nr, nc});
      }
    }
    ++parts;
  }

  const double S = s.cell, g = s.gap, W = s.wall;
  // A rounded convex corner: the polygon of fn / 4 sides that OpenSCAD's offset puts there.
  const double corner = fn / 8.0 * W * W * std::sin(2 * M_PI / fn);
  double outsideArea;
  if (parts > 1) {
    // The rectangle around all cavities, grown by the wall with rounded corners.
    double w = (right - left + 1) * S + 2 * g, h = (bottom - top + 1) * S + 2 * g;
    outsideArea = w * h + 2 * W * (w + h) + 4 * corner;
  } else {
    // The one part's cavity, grown by the wall: each edge adds a strip of width W, each convex
    // corner its rounded piece, each concave corner takes back the square where two strips
    // overlap. That holds while no two edges come within 2 W of each other across the
    // outside, which the narrowest gap of the outside, S - 2 g, guarantees when wider.
    if (S - 2 * g <= 2 * W) {
      refusal = "a gap of the outside as narrow as a cell could close under the wall";
      return 0;
    }
    long sides = 0, convex = 0, concave = 0;
    for (int r = 0; r <= rows; ++r) {
      for (int c = 0; c <= columns; ++c) {
        auto at = [&](int rr, int cc) {
          return rr >= 0 && cc >= 0 && rr < rows && cc < columns && isFilled(rr, cc);
        };
        if (r < rows && c < columns && at(r, c)) {
          sides += !at(r - 1, c) + !at(r + 1, c) + !at(r, c - 1) + !at(r, c + 1);
        }
        // The corner point at the upper left of cell (r, c).
        int around = at(r - 1, c - 1) + at(r - 1, c) + at(r, c - 1) + at(r, c);
        if (around == 1) ++convex;
        if (around == 3) ++concave;
        if (around == 2 && at(r - 1, c - 1) == at(r, c)) {
          refusal = "a part passes twice through a corner point";
          return 0;
        }
      }
    }
    double cavityOutline = GrownArea(filled, rows, S, g);
    double perimeter =
        static_cast<double>(sides) * S + 2 * g * static_cast<double>(convex - concave);
    outsideArea = cavityOutline + perimeter * W + static_cast<double>(convex) * corner -
                  static_cast<double>(concave) * W * W;
  }
  // One notch at the middle of every run of piece cells along each side of the bounding
  // rectangle; each cuts its piece of the straight wall beyond its edge, the cavity's depth high.
  int notches = 0;
  auto countRuns = [&](int count, auto filledAt) {
    for (int i = 0; i < count; ++i) notches += filledAt(i) && (i == 0 || !filledAt(i - 1));
  };
  countRuns(columns, [&](int c) { return drawing[top][c] != 0; });
  countRuns(columns, [&](int c) { return drawing[bottom][c] != 0; });
  countRuns(rows, [&](int r) { return drawing[r][left] != 0; });
  countRuns(rows, [&](int r) { return drawing[r][right] != 0; });

  const double cavityArea = GrownArea(region, rows, S, g);
  return outsideArea * (s.floor + s.depth) - cavityArea * s.depth -
         notches * NotchArea(S / 2, W, fn) * s.depth;
}

}  // namespace testsupport
