#include "mesh/board_mesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mesh/fault.h"
#include "mesh/welded_cells.h"

namespace mesh {

namespace {

// The rails' union as a height field over the floor plate's top face (board_mesh.md): a rail is the
// set of points under h*(1 - d/e), d being the point's distance in the maximum norm from the rail's
// top edge, so the union is the set under h*(1 - D/e), D the distance from the nearest top edge,
// and the top face of the floor wherever D >= e. The top edges are the Y rails at x = i*SIZE (i =
// 0..railsX-1) from y = 0 to BOARDY*SIZE and the X rails at y = k*SIZE from x = 0 to BOARDX*SIZE,
// so with
//   alpha(x) = distance from the nearest Y rail's x,  dX(x) = distance from [0, BOARDX*SIZE],
//   beta(y)  = distance from the nearest X rail's y,  dY(y) = distance from [0, BOARDY*SIZE],
// D = min(max(alpha, dY), max(beta, dX)), and each of the four is capped at e.
struct Board {
  double size, e, h, floor;
  double xEnd, yEnd;  // BOARDX*SIZE, BOARDY*SIZE
  int64_t railsX, railsY;

  static double Nearest(double v, double pitch, int64_t count) {
    const double i = std::clamp(std::round(v / pitch), 0.0, static_cast<double>(count - 1));
    double best = std::abs(v - i * pitch);
    if (i > 0) best = std::min(best, std::abs(v - (i - 1) * pitch));
    if (i + 1 < static_cast<double>(count)) best = std::min(best, std::abs(v - (i + 1) * pitch));
    return best;
  }
  static double Outside(double v, double end) { return std::max({0.0, -v, v - end}); }

  double Alpha(double x) const { return std::min(e, Nearest(x, size, railsX)); }
  double DX(double x) const { return std::min(e, Outside(x, xEnd)); }
  double Beta(double y) const { return std::min(e, Nearest(y, size, railsY)); }
  double DY(double y) const { return std::min(e, Outside(y, yEnd)); }
  double Height(double x, double y) const {
    const double d = std::min(std::max(Alpha(x), DY(y)), std::max(Beta(y), DX(x)));
    return h * (1 - d / e);
  }
};

// Where alpha or dX (or beta and dY) bend, along one axis from -e to end+e: at each rail, e
// either side of it, halfway between rails when their slopes meet above the floor, and at the
// ends of the rails across.
std::vector<double> Breaks(double pitch, int64_t rails, double end, double e, double tol) {
  std::vector<double> v = {-e, 0, end, end + e};
  for (int64_t i = 0; i < rails; ++i) {
    const double at = static_cast<double>(i) * pitch;
    v.insert(v.end(), {at - e, at, at + e});
    if (i + 1 < rails && pitch / 2 < e) v.push_back(at + pitch / 2);
  }
  std::vector<double> kept;
  std::sort(v.begin(), v.end());
  for (double x : v) {
    if (x < -e || x > end + e) continue;
    if (kept.empty() || x - kept.back() > tol) kept.push_back(x);
  }
  return kept;
}

using Polygon = std::vector<Point2>;

// A linear function of one coordinate, p + q*t, with q -1, 0 or 1.
struct Linear {
  double p, q;
};
Linear Fit(double lo, double hi, double fLo, double fMid) {
  const double mid = (lo + hi) / 2;
  const double q = std::round((fMid - fLo) / (mid - lo));
  return {fMid - q * mid, q};
}

// The line a*x + b*y = c.
struct Line {
  double a, b, c;
};

// Splits each convex polygon of `cells` by the line, keeping points within tol of it on both
// sides.
void Split(std::vector<Polygon>& cells, const Line& line, double tol) {
  std::vector<Polygon> out;
  for (const Polygon& poly : cells) {
    std::vector<double> d(poly.size());
    bool above = false, below = false;
    for (size_t i = 0; i < poly.size(); ++i) {
      d[i] = line.a * poly[i].x + line.b * poly[i].y - line.c;
      above |= d[i] > tol;
      below |= d[i] < -tol;
    }
    if (!above || !below) {
      out.push_back(poly);
      continue;
    }
    Polygon pos, neg;
    for (size_t i = 0; i < poly.size(); ++i) {
      const size_t j = (i + 1) % poly.size();
      const Point2 p = poly[i];
      if (d[i] >= -tol) pos.push_back(p);
      if (d[i] <= tol) neg.push_back(p);
      if ((d[i] > tol && d[j] < -tol) || (d[i] < -tol && d[j] > tol)) {
        const double t = d[i] / (d[i] - d[j]);
        const Point2 q{p.x + t * (poly[j].x - p.x), p.y + t * (poly[j].y - p.y)};
        pos.push_back(q);
        neg.push_back(q);
      }
    }
    out.push_back(std::move(pos));
    out.push_back(std::move(neg));
  }
  cells = std::move(out);
}

// Positive when o, a, b turn counter-clockwise seen from above.
double Cross(const Vec3& o, const Vec3& a, const Vec3& b) {
  return mesh::Cross(PlanOf(a) - PlanOf(o), PlanOf(b) - PlanOf(o));
}

// The top face cut into convex cells: the tiles between neighbouring breaks in x and y, each
// cut into cells in which the height is linear, their corners welded. tile i * tilesY + j
// holds its cells (corner vertices) and every point made for it.
struct Tiling {
  std::vector<double> xs, ys;
  size_t tilesX, tilesY;
  std::vector<std::vector<std::vector<uint32_t>>> tileCells;
  std::vector<std::vector<uint32_t>> tilePoints;
};

// Each tile between neighbouring breaks has alpha and dX linear in x and beta and dY linear
// in y; where any two of the four are equal is a line, and between those lines the order of
// the four, and so the height, is one linear function. Each tile is cut along them.
Tiling CutTiles(const Board& board, PointWelder& welder, double tol) {
  Tiling tiling;
  tiling.xs = Breaks(board.size, board.railsX, board.xEnd, board.e, tol);
  tiling.ys = Breaks(board.size, board.railsY, board.yEnd, board.e, tol);
  const std::vector<double>& xs = tiling.xs;
  const std::vector<double>& ys = tiling.ys;
  const size_t tilesX = tiling.tilesX = xs.size() - 1;
  const size_t tilesY = tiling.tilesY = ys.size() - 1;
  auto& tileCells = tiling.tileCells;
  auto& tilePoints = tiling.tilePoints;
  tileCells.resize(tilesX * tilesY);
  tilePoints.resize(tilesX * tilesY);
  for (size_t i = 0; i < tilesX; ++i) {
    const double x0 = xs[i], x1 = xs[i + 1], xm = (x0 + x1) / 2;
    const Linear alpha = Fit(x0, x1, board.Alpha(x0), board.Alpha(xm));
    const Linear dX = Fit(x0, x1, board.DX(x0), board.DX(xm));
    for (size_t j = 0; j < tilesY; ++j) {
      const double y0 = ys[j], y1 = ys[j + 1], ym = (y0 + y1) / 2;
      const Linear beta = Fit(y0, y1, board.Beta(y0), board.Beta(ym));
      const Linear dY = Fit(y0, y1, board.DY(y0), board.DY(ym));
      std::vector<Polygon> cells = {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
      // f(x) = g(y) for f = p + q*x and g = r + t*y is q*x - t*y = r - p; likewise for two
      // functions of one coordinate.
      const std::array<Line, 6> lines = {{{alpha.q, -dY.q, dY.p - alpha.p},
                                          {alpha.q, -beta.q, beta.p - alpha.p},
                                          {dX.q, -dY.q, dY.p - dX.p},
                                          {dX.q, -beta.q, beta.p - dX.p},
                                          {alpha.q - dX.q, 0, dX.p - alpha.p},
                                          {0, beta.q - dY.q, dY.p - beta.p}}};
      for (const Line& line : lines) {
        if (line.a != 0 || line.b != 0) Split(cells, line, tol);
      }
      const size_t tile = i * tilesY + j;
      for (const Polygon& cell : cells) {
        std::vector<uint32_t> ids;
        for (const Point2& p : cell) {
          const uint32_t id = welder.Add(p);
          if (ids.empty() || ids.back() != id) ids.push_back(id);
          tilePoints[tile].push_back(id);
        }
        while (ids.size() > 1 && ids.front() == ids.back()) ids.pop_back();
        if (ids.size() >= 3) tileCells[tile].push_back(std::move(ids));
      }
    }
  }
  return tiling;
}

// The top face's triangles, cell by cell. A cell's side may hold points of the cells beside
// it (in its own tile or the next one): each becomes a point of that side too, so that every
// edge has a cell on either side.
void AddTopFaces(Mesh& mesh, PointWelder& welder, const Tiling& tiling, double tol) {
  const std::vector<double>& xs = tiling.xs;
  const std::vector<double>& ys = tiling.ys;
  const size_t tilesX = tiling.tilesX, tilesY = tiling.tilesY;
  const auto& tileCells = tiling.tileCells;
  const auto& tilePoints = tiling.tilePoints;
  for (size_t i = 0; i < tilesX; ++i) {
    for (size_t j = 0; j < tilesY; ++j) {
      const size_t tile = i * tilesY + j;
      std::vector<uint32_t> near = tilePoints[tile];
      if (i > 0)
        near.insert(near.end(), tilePoints[tile - tilesY].begin(), tilePoints[tile - tilesY].end());
      if (i + 1 < tilesX)
        near.insert(near.end(), tilePoints[tile + tilesY].begin(), tilePoints[tile + tilesY].end());
      if (j > 0) near.insert(near.end(), tilePoints[tile - 1].begin(), tilePoints[tile - 1].end());
      if (j + 1 < tilesY)
        near.insert(near.end(), tilePoints[tile + 1].begin(), tilePoints[tile + 1].end());
      // Only those on this tile's sides or inside it can lie on its cells' sides.
      std::erase_if(near, [&](uint32_t id) {
        const Vec3& p = mesh.vertices[id];
        return p.x < xs[i] - tol || p.x > xs[i + 1] + tol || p.y < ys[j] - tol ||
               p.y > ys[j + 1] + tol;
      });
      std::sort(near.begin(), near.end());
      near.erase(std::unique(near.begin(), near.end()), near.end());
      for (const std::vector<uint32_t>& ids : tileCells[tile]) {
        std::vector<uint32_t> full;
        for (size_t k = 0; k < ids.size(); ++k) {
          const Vec3 a = mesh.vertices[ids[k]], c = mesh.vertices[ids[(k + 1) % ids.size()]];
          full.push_back(ids[k]);
          const double len = std::hypot(c.x - a.x, c.y - a.y);
          std::vector<std::pair<double, uint32_t>> between;
          for (uint32_t id : near) {
            if (id == ids[k] || id == ids[(k + 1) % ids.size()]) continue;
            const Vec3& p = mesh.vertices[id];
            const double t = ((p.x - a.x) * (c.x - a.x) + (p.y - a.y) * (c.y - a.y)) / (len * len);
            if (t <= 0 || t >= 1) continue;
            if (std::abs(Cross(a, c, p)) > tol * len) continue;
            between.push_back({t, id});
          }
          std::sort(between.begin(), between.end());
          for (const auto& [t, id] : between) full.push_back(id);
        }
        FanConvexCell(mesh, welder, full, tol);
      }
    }
  }
}

// The floor plate's bottom and sides. The top face meets height 0 all round its rim, so
// each side runs from the bottom edge up to the rim's points on that side. Returns which
// vertices a triangle uses.
std::vector<bool> AddPlate(Mesh& mesh, const Board& board, double tol) {
  const double e = board.e;
  const double xLo = -e, xHi = board.xEnd + e, yLo = -e, yHi = board.yEnd + e;
  std::array<std::vector<std::pair<double, uint32_t>>, 4> rim;  // south, east, north, west
  // Only points that the top face uses: a welded point of a sliver may be left over.
  std::vector<bool> used(mesh.vertices.size(), false);
  for (const Triangle& t : mesh.triangles) used[t[0]] = used[t[1]] = used[t[2]] = true;
  const auto topCount = static_cast<uint32_t>(mesh.vertices.size());
  for (uint32_t id = 0; id < topCount; ++id) {
    if (!used[id]) continue;
    const Vec3& v = mesh.vertices[id];
    if (std::abs(v.y - yLo) <= tol) rim[0].push_back({-v.x, id});  // from the east end
    if (std::abs(v.x - xHi) <= tol) rim[1].push_back({-v.y, id});  // from the north end
    if (std::abs(v.y - yHi) <= tol) rim[2].push_back({v.x, id});   // from the west end
    if (std::abs(v.x - xLo) <= tol) rim[3].push_back({v.y, id});   // from the south end
  }
  const uint32_t sw = mesh.AddVertex({xLo, yLo, -board.floor});
  const uint32_t se = mesh.AddVertex({xHi, yLo, -board.floor});
  const uint32_t ne = mesh.AddVertex({xHi, yHi, -board.floor});
  const uint32_t nw = mesh.AddVertex({xLo, yHi, -board.floor});
  mesh.AddQuad(sw, nw, ne, se);
  // Each side counter-clockwise seen from outside: along its bottom edge, then back along
  // the rim, as a fan from the bottom edge's first corner.
  const std::array<std::array<uint32_t, 2>, 4> bottom = {{{sw, se}, {se, ne}, {ne, nw}, {nw, sw}}};
  for (int side = 0; side < 4; ++side) {
    std::sort(rim[side].begin(), rim[side].end());
    const uint32_t first = bottom[side][0];
    mesh.AddTriangle(first, bottom[side][1], rim[side].front().second);
    for (size_t k = 0; k + 1 < rim[side].size(); ++k) {
      mesh.AddTriangle(first, rim[side][k].second, rim[side][k + 1].second);
    }
  }
  used.resize(mesh.vertices.size(), true);
  return used;
}

// Drops the points that no triangle uses, as `used` marks them.
void DropUnused(Mesh& mesh, const std::vector<bool>& used) {
  std::vector<uint32_t> renumber(mesh.vertices.size());
  uint32_t kept = 0;
  for (uint32_t id = 0; id < mesh.vertices.size(); ++id) {
    renumber[id] = kept;
    if (used[id]) mesh.vertices[kept++] = mesh.vertices[id];
  }
  mesh.vertices.resize(kept);
  for (Triangle& t : mesh.triangles) {
    for (uint32_t& id : t) id = renumber[id];
  }
}

}  // namespace

bool BoardFault(const SizeSettings& s, const BoardSettings& b, std::string* err) {
  if (b.BOARDX < 0) {
    return mesh::Fault(err, "BOARDX is negative: the board's rails would be turned inside out");
  }
  if (b.BOARDY < 0) {
    return mesh::Fault(err, "BOARDY is negative: the board's rails would be turned inside out");
  }
  if (!(s.SIZE > 0)) return mesh::Fault(err, "SIZE must be above 0 for a board");
  if (!(s.EDGE - s.HG > 0)) {
    return mesh::Fault(err, "EDGE must be above HG: the board's rails would have no width");
  }
  if (!(s.TBH - s.HG > 0)) {
    return mesh::Fault(err, "TBH must be above HG: the board's rails would have no height");
  }
  if (!(b.BOARDFLOOR > 0)) {
    return mesh::Fault(err, "BOARDFLOOR must be above 0 for the board's floor plate");
  }
  if ((std::floor(b.BOARDX) + 1) * (std::floor(b.BOARDY) + 1) > MaxBoardCrossings) {
    return mesh::Fault(err, "the board has too many squares to mesh");
  }
  return false;
}

Mesh BuildBoardMesh(const SizeSettings& s, const BoardSettings& b) {
  assert(!BoardFault(s, b, nullptr));
  Mesh mesh;
  const Board board{s.SIZE,
                    s.EDGE - s.HG,
                    s.TBH - s.HG,
                    b.BOARDFLOOR,
                    b.BOARDX * s.SIZE,
                    b.BOARDY * s.SIZE,
                    static_cast<int64_t>(std::floor(b.BOARDX)) + 1,
                    static_cast<int64_t>(std::floor(b.BOARDY)) + 1};
  const double extent = std::max({1.0, board.xEnd + board.e, board.yEnd + board.e, board.h});
  const double tol = 1e-9 * extent;
  PointWelder welder(
      mesh, [&board](Point2 p) { return board.Height(p.x, p.y); }, tol);
  const Tiling tiling = CutTiles(board, welder, tol);
  AddTopFaces(mesh, welder, tiling, tol);
  DropUnused(mesh, AddPlate(mesh, board, tol));
  return mesh;
}

}  // namespace mesh
