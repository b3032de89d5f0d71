#include "mesh/tray_mesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "mesh/fault.h"
#include "mesh/openscad_arcs.h"
#include "mesh/polygon_fill.h"

namespace mesh {

using pieces::FingerNotch;
using pieces::PieceOutline;
using pieces::TrayRegion;
using pieces::TraySettings;

namespace {

using Outline = std::vector<uint32_t>;  // corner numbers into the plan's points

// The unit vector of an axis-parallel step, and the normal on its right.
Point2 Direction(Point2 from, Point2 to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  if (std::fabs(dx) >= std::fabs(dy)) return {dx > 0 ? 1.0 : -1.0, 0};
  return {0, dy > 0 ? 1.0 : -1.0};
}
Point2 RightOf(Point2 d) { return {d.y, -d.x}; }

// The faces' corners in plan, and the outlines that bound the faces.
struct Plan {
  std::vector<Point2> points;
  uint32_t Add(Point2 p) {
    points.push_back(p);
    return static_cast<uint32_t>(points.size() - 1);
  }
};

// The cavity's outlines: each outline of the region, every corner moved by the gap along
// both edges' normals, out of the region's cells (outlines of odd depth) or into the hole
// (even depth). Where two outlines of one depth meet at a corner point, or one passes twice
// through it, the cells at the two opposite corners either join (the cavity's cells grow
// into each other) or part (an island's cells shrink apart): the two passes are linked
// accordingly before the corners move. Counter-clockwise around the cavity's parts and the
// parts inside islands, clockwise around the islands.
std::vector<Outline> CavityOutlines(const TrayRegion& region, double size, double gap, Plan& plan) {
  struct Node {
    Point2 at;  // in cell units
    int32_t depth;
    uint32_t next, prev;
  };
  std::vector<Node> nodes;
  auto addOutline = [&](const PieceOutline& outline, int32_t depth) {
    const auto first = static_cast<uint32_t>(nodes.size());
    const auto n = static_cast<uint32_t>(outline.Count());
    for (uint32_t i = 0; i < n; ++i) {
      nodes.push_back({{outline.vertices[i].x, outline.vertices[i].y},
                       depth,
                       first + (i + 1) % n,
                       first + (i + n - 1) % n});
    }
  };
  for (const PieceOutline& outline : region.parts) addOutline(outline, 1);
  for (size_t k = 0; k < region.inside.size(); ++k) {
    addOutline(region.inside[k], region.insideDepths[k]);
  }
  // The traced outlines run clockwise, so a right turn goes round the outline's own cells.
  auto turnsRight = [&](uint32_t i) {
    const Node& node = nodes[i];
    return Cross(node.at - nodes[node.prev].at, nodes[node.next].at - node.at) < 0;
  };
  std::map<std::tuple<double, double, int32_t>, std::vector<uint32_t>> meetings;
  for (uint32_t i = 0; i < nodes.size(); ++i) {
    meetings[{nodes[i].at.x, nodes[i].at.y, nodes[i].depth}].push_back(i);
  }
  for (const auto& [key, at] : meetings) {
    if (at.size() != 2) continue;
    const bool join = std::get<2>(key) % 2 == 1;
    // Joined, both passes turn left (round the empty corners); parted, both turn right.
    if (turnsRight(at[0]) != join) continue;
    const uint32_t a = at[0], b = at[1];
    std::swap(nodes[a].next, nodes[b].next);
    nodes[nodes[a].next].prev = a;
    nodes[nodes[b].next].prev = b;
  }
  std::vector<Outline> outlines;
  std::vector<bool> done(nodes.size(), false);
  for (uint32_t start = 0; start < nodes.size(); ++start) {
    if (done[start]) continue;
    Outline outline;
    const double sign = nodes[start].depth % 2 == 1 ? 1 : -1;
    for (uint32_t i = start; !done[i]; i = nodes[i].next) {
      done[i] = true;
      const Node& node = nodes[i];
      // Outward for a clockwise outline is on the left of each edge.
      const Point2 in = RightOf(Direction(node.at, nodes[node.prev].at));
      const Point2 out = RightOf(Direction(nodes[node.next].at, node.at));
      outline.push_back(plan.Add({node.at.x * size + sign * gap * (in.x + out.x),
                                  node.at.y * size + sign * gap * (in.y + out.y)}));
    }
    if (sign > 0) std::reverse(outline.begin(), outline.end());
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

// The outside of a counter-clockwise outline grown by r: every edge moved out by r, joined
// round each convex corner by OpenSCAD's arc (its offset's points every 2 pi / n from the
// first edge's normal, as many as a quarter turn takes, then the second edge's normal), at
// each concave corner where the two moved edges cross.
Outline GrowRounded(const std::vector<Point2>& corners, double r, int n, Plan& plan) {
  Outline grown;
  const size_t count = corners.size();
  const int64_t steps = OffsetQuarterSteps(r, n);
  for (size_t i = 0; i < count; ++i) {
    const Point2 p = corners[i];
    const Point2 din = Direction(corners[(i + count - 1) % count], p);
    const Point2 dout = Direction(p, corners[(i + 1) % count]);
    const Point2 nin = RightOf(din), nout = RightOf(dout);
    if (Cross(din, dout) > 0) {
      for (int64_t k = 0; k < steps; ++k) {
        const Point2 t = Turn(k, n);
        grown.push_back(plan.Add(
            {p.x + r * (t.x * nin.x - t.y * nin.y), p.y + r * (t.x * nin.y + t.y * nin.x)}));
      }
      grown.push_back(plan.Add({p.x + r * nout.x, p.y + r * nout.y}));
    } else {
      grown.push_back(plan.Add({p.x + r * (nin.x + nout.x), p.y + r * (nin.y + nout.y)}));
    }
  }
  return grown;
}

// Points to put into the edge of an outline that lies on a line of one coordinate, in the
// order they follow each other along it.
struct Insertion {
  Point2 on;       // a point of the line, inside the edge
  Point2 along;    // the edge's direction
  Outline points;  // in order along the edge
};

// Puts each insertion into the edge of the outline it lies on: an edge along its direction,
// on its line, with its point strictly between the edge's ends. Returns how many went in.
size_t InsertIntoEdges(Outline& outline, const std::vector<Insertion>& insertions, const Plan& plan,
                       double tolerance) {
  std::vector<std::vector<const Insertion*>> into(outline.size());
  size_t placed = 0;
  for (const Insertion& insertion : insertions) {
    for (size_t i = 0; i < outline.size(); ++i) {
      const Point2 a = plan.points[outline[i]], b = plan.points[outline[(i + 1) % outline.size()]];
      if (a.x != b.x && a.y != b.y) continue;  // a facet of a rounded corner
      const Point2 d = Direction(a, b);
      if (d.x != insertion.along.x || d.y != insertion.along.y) continue;
      const Point2 normal = RightOf(d);
      const double offLine = (insertion.on.x - a.x) * normal.x + (insertion.on.y - a.y) * normal.y;
      if (std::fabs(offLine) > tolerance) continue;
      const double t = (insertion.on.x - a.x) * d.x + (insertion.on.y - a.y) * d.y;
      const double length = (b.x - a.x) * d.x + (b.y - a.y) * d.y;
      if (t <= 0 || t >= length) continue;
      into[i].push_back(&insertion);
      ++placed;
      break;
    }
  }
  Outline result;
  for (size_t i = 0; i < outline.size(); ++i) {
    result.push_back(outline[i]);
    const Point2 a = plan.points[outline[i]];
    std::sort(into[i].begin(), into[i].end(), [&](const Insertion* x, const Insertion* y) {
      return (x->on.x - a.x) * x->along.x + (x->on.y - a.y) * x->along.y <
             (y->on.x - a.x) * y->along.x + (y->on.y - a.y) * y->along.y;
    });
    const Point2 b = plan.points[outline[(i + 1) % outline.size()]];
    for (const Insertion* insertion : into[i]) {
      for (uint32_t p : insertion->points) {
        // Without a gap, a notch at a single cell starts and ends at the edge's corners.
        const Point2 q = plan.points[p];
        const Point2 last = plan.points[result.back()];
        if (std::fabs(q.x - last.x) + std::fabs(q.y - last.y) <= tolerance) continue;
        if (std::fabs(q.x - b.x) + std::fabs(q.y - b.y) <= tolerance) continue;
        result.push_back(p);
      }
    }
  }
  outline = std::move(result);
  return placed;
}

// Clips a convex counter-clockwise polygon to the side of a line of constant x (axis 0) or y
// (axis 1) where sign * (coordinate - value) >= 0. Points made on the line lie exactly on it.
std::vector<Point2> ClipToSide(const std::vector<Point2>& polygon, int axis, double value,
                               double sign) {
  std::vector<Point2> kept;
  auto side = [&](Point2 p) { return sign * ((axis == 0 ? p.x : p.y) - value); };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const double sa = side(a), sb = side(b);
    if (sa >= 0) kept.push_back(a);
    if ((sa > 0 && sb < 0) || (sa < 0 && sb > 0)) {
      const double t = sa / (sa - sb);
      Point2 p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      (axis == 0 ? p.x : p.y) = value;
      kept.push_back(p);
    }
  }
  return kept;
}

// The tray in plan: the faces' corners, and the outlines of its three faces.
struct TrayPlan {
  Plan plan;
  Outline outside;                                  // the bottom face's, counter-clockwise
  std::vector<Outline> floor;                       // the cavity's floor, with the notches' bottoms
  std::vector<Outline> rim;                         // the top of the wall
  std::set<std::pair<uint32_t, uint32_t>> through;  // floor edges on the outside's edges
};

// The corners that the outside grows from: the one part's cavity outline before the notches
// go in, or the rectangle around all the cavities.
std::vector<Point2> InnerCorners(const TrayRegion& region, const std::vector<Outline>& floor,
                                 const Plan& plan, double S, double g) {
  std::vector<Point2> inner;
  if (region.parts.size() == 1) {
    // The part's cavity outline: of the counter-clockwise ones, the one that holds the others.
    double largest = 0;
    for (const Outline& outline : floor) {
      std::vector<Point2> corners;
      double area = 0;
      for (size_t i = 0; i < outline.size(); ++i) {
        corners.push_back(plan.points[outline[i]]);
        area += Cross(plan.points[outline[i]], plan.points[outline[(i + 1) % outline.size()]]);
      }
      if (area > largest) {
        largest = area;
        inner = std::move(corners);
      }
    }
  } else {
    const double x0 = region.x0 * S - g, y0 = region.y0 * S - g;
    const double x1 = region.x1 * S + g, y1 = region.y1 * S + g;
    inner = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  }
  return inner;
}

// The notches: OpenSCAD's circle of n corners round the axis, clipped to the wall's strip
// beyond the cavity's edge. The floor's outline leaves the edge where the circle crosses
// it, runs round the circle and, where the circle reaches beyond the wall, along the
// outside's edge from one crossing to the other. False when a notch finds no edge to go in.
bool CutNotches(const std::vector<FingerNotch>& notches, double S, double g, double W, int n,
                double tolerance, TrayPlan& tray) {
  const double R = S / 2;
  Plan& plan = tray.plan;
  std::set<std::pair<uint32_t, uint32_t>>& through = tray.through;
  std::vector<Insertion> bulges, crossings;
  for (const FingerNotch& notch : notches) {
    const Point2 o{static_cast<double>(notch.outX), static_cast<double>(notch.outY)};
    const Point2 axis{notch.x * S + o.x * g, notch.y * S + o.y * g};
    const int line = o.x != 0 ? 0 : 1;
    const double sign = line == 0 ? o.x : o.y;
    const double at = line == 0 ? axis.x : axis.y;
    std::vector<Point2> circle;
    for (int i = 0; i < n; ++i) {
      const Point2 t = Turn(i, n);
      circle.push_back({axis.x + R * t.x, axis.y + R * t.y});
    }
    circle = ClipToSide(circle, line, at, sign);
    circle = ClipToSide(circle, line, at + sign * W, -sign);
    // Start where the polygon leaves the cavity's edge: after its edge on that line.
    auto onEdge = [&](Point2 p) { return (line == 0 ? p.x : p.y) == at; };
    size_t start = 0;
    for (size_t i = 0; i < circle.size(); ++i) {
      if (onEdge(circle[i]) && onEdge(circle[(i + 1) % circle.size()])) start = i + 1;
    }
    Insertion bulge{axis, {-o.y, o.x}, {}};
    std::vector<size_t> onOutside;
    for (size_t k = 0; k < circle.size(); ++k) {
      const Point2 p = circle[(start + k) % circle.size()];
      if ((line == 0 ? p.x : p.y) == at + sign * W) onOutside.push_back(bulge.points.size());
      bulge.points.push_back(plan.Add(p));
    }
    if (onOutside.size() == 2) {
      const uint32_t c1 = bulge.points[onOutside[0]], c2 = bulge.points[onOutside[1]];
      through.insert({c1, c2});
      crossings.push_back({plan.points[c1], bulge.along, {c1, c2}});
    }
    bulges.push_back(std::move(bulge));
  }
  size_t placed = 0;
  for (Outline& outline : tray.floor) placed += InsertIntoEdges(outline, bulges, plan, tolerance);
  if (placed != bulges.size()) return false;
  // A crossing's two points go into the outside's edge in order. Both lie exactly on its
  // line: the wall's outer edge and the notch's clip line are the same sums.
  if (InsertIntoEdges(tray.outside, crossings, plan, tolerance) != crossings.size()) {
    return false;
  }
  return true;
}

// The rim: the outside's outline and the floor's outlines turned round, less the stretches
// where the two run together; at each crossing one leads into the other. False when the
// stretches do not close.
bool CloseRim(TrayPlan& tray) {
  const Plan& plan = tray.plan;
  const Outline& outside = tray.outside;
  const std::vector<Outline>& floor = tray.floor;
  const auto& through = tray.through;
  std::vector<int64_t> nextOnRim(plan.points.size(), -1);
  auto link = [&](uint32_t a, uint32_t b) { nextOnRim[a] = b; };
  for (size_t i = 0; i < outside.size(); ++i) {
    const uint32_t a = outside[i], b = outside[(i + 1) % outside.size()];
    if (!through.contains({a, b})) link(a, b);
  }
  for (const Outline& outline : floor) {
    for (size_t i = 0; i < outline.size(); ++i) {
      const uint32_t a = outline[i], b = outline[(i + 1) % outline.size()];
      if (!through.contains({a, b})) link(b, a);
    }
  }
  std::vector<bool> used(plan.points.size(), false);
  for (uint32_t start = 0; start < plan.points.size(); ++start) {
    if (nextOnRim[start] < 0 || used[start]) continue;
    Outline outline;
    for (uint32_t i = start; !used[i]; i = static_cast<uint32_t>(nextOnRim[i])) {
      used[i] = true;
      outline.push_back(i);
      if (nextOnRim[i] < 0) return false;
    }
    tray.rim.push_back(std::move(outline));
  }
  return true;
}

// The solid from its plan: the corners at three heights, the bottom, the floor and the rim;
// the three faces filled, and the walls between them standing on the outlines' edges.
Mesh Extrude(const TrayPlan& tray, const double (&heights)[3]) {
  Mesh mesh;
  const Plan& plan = tray.plan;
  const Outline& outside = tray.outside;
  const std::vector<Outline>& floor = tray.floor;
  const std::vector<Outline>& rim = tray.rim;
  const auto& through = tray.through;
  std::vector<std::array<int64_t, 3>> vertex(plan.points.size(), {-1, -1, -1});
  auto at = [&](uint32_t point, int level) {
    int64_t& v = vertex[point][static_cast<size_t>(level)];
    if (v < 0) {
      const Point2 p = plan.points[point];
      v = mesh.AddVertex({p.x, p.y, heights[level]});
    }
    return static_cast<uint32_t>(v);
  };
  auto face = [&](const std::vector<Outline>& outlines, int level, bool up) {
    std::vector<Triangle> triangles;
    FillPolygonWithHoles(plan.points, outlines, triangles);
    // at() numbers the vertices as it first meets them, so its calls are made one by one, in
    // a fixed order: the order of a function's arguments is the compiler's to choose.
    for (const Triangle& t : triangles) {
      // Each triangle's last corner first, the first one last.
      const uint32_t last = up ? at(t[2], level) : at(t[1], level);
      const uint32_t middle = up ? at(t[1], level) : at(t[2], level);
      mesh.AddTriangle(at(t[0], level), middle, last);
    }
  };
  // A wall standing on the plan's edge from a to b, from one level to another, facing right.
  auto wall = [&](uint32_t a, uint32_t b, int from, int to) {
    const uint32_t aTo = at(a, to), bTo = at(b, to), bFrom = at(b, from), aFrom = at(a, from);
    mesh.AddQuad(aFrom, bFrom, bTo, aTo);
  };
  face({outside}, 0, false);
  face(floor, 1, true);
  face(rim, 2, true);
  for (size_t i = 0; i < outside.size(); ++i) {
    const uint32_t a = outside[i], b = outside[(i + 1) % outside.size()];
    wall(a, b, 0, 1);
    if (!through.contains({a, b})) wall(a, b, 1, 2);
  }
  for (const Outline& outline : floor) {
    for (size_t i = 0; i < outline.size(); ++i) {
      const uint32_t a = outline[i], b = outline[(i + 1) % outline.size()];
      if (!through.contains({a, b})) wall(b, a, 1, 2);
    }
  }
  return mesh;
}

}  // namespace

bool TrayMeshFault(const TraySettings& settings, const TrayRegion& region, std::string* err) {
  const double S = settings.pieces.PolyminoSquareSize, W = settings.TrayWall, g = settings.TrayGap;
  if (!(S > 0)) return mesh::Fault(err, "PolyminoSquareSize must be above 0 for a tray");
  if (!(W > 0) || !(settings.TrayFloor > 0) || !(settings.TrayDepth > 0)) {
    return mesh::Fault(err, "TrayWall, TrayFloor and TrayDepth must be above 0");
  }
  if (!(g > 0) || !(2 * g < S)) {
    return mesh::Fault(err, "TrayGap must be above 0 and less than half of PolyminoSquareSize");
  }
  if (region.parts.size() == 1 && !(S - 2 * g > 2 * W)) {
    return mesh::Fault(err,
                       "TrayWall must be less than half of PolyminoSquareSize less TrayGap, or "
                       "the wall closes the gaps between the region's cells");
  }
  if (W == S / 2) {
    return mesh::Fault(err,
                       "a TrayWall of half PolyminoSquareSize leaves the finger notches just "
                       "touching the outside of the wall");
  }
  return false;
}

bool BuildTrayMesh(const TraySettings& settings, const TrayRegion& region,
                   const std::vector<FingerNotch>& notches, int segments, Mesh* tray,
                   std::string* err) {
  assert(!region.Empty() && !TrayMeshFault(settings, region, nullptr));
  const double S = settings.pieces.PolyminoSquareSize, W = settings.TrayWall, g = settings.TrayGap;
  const double z0 = settings.pieces.PolyminoZBottom;
  const double heights[] = {z0 - settings.TrayFloor, z0, z0 + settings.TrayDepth};
  const double tolerance = 1e-9 * (S + W + g);
  const int n = std::max(segments, 3);
  TrayPlan plan;
  plan.floor = CavityOutlines(region, S, g, plan.plan);
  plan.outside = GrowRounded(InnerCorners(region, plan.floor, plan.plan, S, g), W, n, plan.plan);
  if (!CutNotches(notches, S, g, W, n, tolerance, plan) || !CloseRim(plan)) {
    mesh::Fault(err, "the tray's mesh could not be built");
    return false;
  }
  *tray = Extrude(plan, heights);
  return true;
}

}  // namespace mesh
