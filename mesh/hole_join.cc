#include "mesh/hole_join.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace mesh {

namespace {

// Positive when a, b, c turn counter-clockwise.
double Cross(Point2 a, Point2 b, Point2 c) { return mesh::Cross(b - a, c - a); }

bool Same(Point2 a, Point2 b) { return a.x == b.x && a.y == b.y; }

double SignedArea(const std::vector<Point2>& corners, const std::vector<uint32_t>& outline) {
  double sum = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Point2 a = corners[outline[i]], b = corners[outline[(i + 1) % outline.size()]];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum / 2;
}

// Whether the direction from the corner p towards m lies in the outline's inside at p (its
// edges included), where the outline comes from a and goes on to b, its inside on the left.
bool LocallyInside(Point2 a, Point2 p, Point2 b, Point2 m) {
  if (Cross(a, p, b) > 0) return Cross(p, b, m) >= 0 && Cross(p, m, a) >= 0;
  return Cross(p, a, m) <= 0 || Cross(p, m, b) <= 0;
}

// The outlines while holes are joined to them, each a ring of nodes, with the two lookups
// that choosing a cut needs: the edges running towards +y by the rows of a grid they span,
// and the nodes by the grid's columns. An edge is a pair of nodes, and stays in its rows
// when a join puts nodes between them; it is passed over from then on. Every choice is the
// one a scan of the outlines in their order would make, ties included: each node carries a
// rank that grows along its ring from the ring's first node, which a scan would meet first.
// The design note hole_join.md tells why the grid loses no candidate.
class Rings {
 public:
  Rings(const std::vector<Point2>& corners, const std::vector<std::vector<uint32_t>>& outlines)
      : corners_(corners) {
    size_t count = 0;
    minX_ = minY_ = std::numeric_limits<double>::infinity();
    maxX_ = maxY_ = -minX_;
    for (const std::vector<uint32_t>& outline : outlines) {
      for (const uint32_t c : outline) {
        const Point2 p = corners[c];
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxY_ = std::max(maxY_, p.y);
        ++count;
      }
    }
    if (count == 0) minX_ = maxX_ = minY_ = maxY_ = 0;
    side_ = std::clamp(static_cast<int32_t>(std::sqrt(static_cast<double>(count))), 1, 2048);
    cellX_ = std::max((maxX_ - minX_) / side_, 1e-300);
    cellY_ = std::max((maxY_ - minY_) / side_, 1e-300);
    rows_.resize(static_cast<size_t>(side_));
    columns_.resize(static_cast<size_t>(side_));
  }

  void AddRing(const std::vector<uint32_t>& outline) {
    const auto ring = static_cast<uint32_t>(firsts_.size());
    const auto first = static_cast<uint32_t>(nodes_.size());
    const auto n = static_cast<uint32_t>(outline.size());
    firsts_.push_back(first);
    const uint64_t step = kTop / (n + 1);
    for (uint32_t i = 0; i < n; ++i) {
      nodes_.push_back(
          {outline[i], first + (i + n - 1) % n, first + (i + 1) % n, ring, step * (i + 1)});
    }
    for (uint32_t i = first; i < first + n; ++i) Index(i);
  }

  // The node that the hole's first corner m is cut to; false when its ray meets nothing.
  bool FindBridge(Point2 m, uint32_t& bridge) const {
    // The edge that the ray from m towards +x meets first, at (qx, m.y); of edges met at the
    // same place, the one a scan would meet first. Only edges that run towards +y can be met
    // from the inside of a face, whose holes are clockwise.
    double qx = std::numeric_limits<double>::infinity();
    uint32_t hit = 0;
    bool found = false;
    for (const auto& [from, to] : rows_[static_cast<size_t>(Row(m.y))]) {
      if (nodes_[from].next != to) continue;
      const Point2 a = At(from), b = At(to);
      if (!(a.y <= m.y && m.y <= b.y && a.y < b.y)) continue;
      const double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x < m.x || x > qx || (x == qx && (!found || !ScannedBefore(from, hit)))) continue;
      qx = x;
      hit = from;
      bridge = a.x > b.x ? from : to;
      found = true;
    }
    if (found) bridge = Visible(m, qx, bridge);
    return found;
  }

  // Joins the hole after the node at: ..., at, the hole round to its first corner again, at's
  // corner again, ...
  void Join(uint32_t at, const std::vector<uint32_t>& hole) {
    const uint32_t ring = nodes_[at].ring, after = nodes_[at].next;
    const auto first = static_cast<uint32_t>(nodes_.size());
    auto add = [&](uint32_t corner) {
      const auto node = static_cast<uint32_t>(nodes_.size());
      nodes_.push_back({corner, node - 1, node + 1, ring, 0});
    };
    for (const uint32_t c : hole) add(c);
    add(hole[0]);
    add(nodes_[at].corner);
    const auto last = static_cast<uint32_t>(nodes_.size() - 1);
    nodes_[first].prev = at;
    nodes_[last].next = after;
    nodes_[at].next = first;
    nodes_[after].prev = last;
    Rank(at, last - first + 1);
    IndexEdge(at);
    for (uint32_t node = first; node <= last; ++node) Index(node);
  }

  std::vector<std::vector<uint32_t>> Outlines() const {
    std::vector<std::vector<uint32_t>> outlines;
    for (const uint32_t first : firsts_) {
      std::vector<uint32_t>& outline = outlines.emplace_back();
      uint32_t node = first;
      do {
        outline.push_back(nodes_[node].corner);
        node = nodes_[node].next;
      } while (node != first);
    }
    return outlines;
  }

 private:
  struct Node {
    uint32_t corner, prev, next, ring;
    uint64_t rank;
  };
  // Ranks lie below this; the first node of a ring has the lowest of its ring.
  static constexpr uint64_t kTop = uint64_t{1} << 62;

  Point2 At(uint32_t node) const { return corners_[nodes_[node].corner]; }

  // Whether a scan of the rings in their order, each from its first node, meets a before b.
  bool ScannedBefore(uint32_t a, uint32_t b) const {
    const Node &na = nodes_[a], &nb = nodes_[b];
    return na.ring != nb.ring ? na.ring < nb.ring : na.rank < nb.rank;
  }

  // Monotonic in their argument, so a value between two others falls between their squares.
  int32_t Column(double x) const {
    return std::clamp(static_cast<int32_t>((x - minX_) / cellX_), 0, side_ - 1);
  }
  int32_t Row(double y) const {
    return std::clamp(static_cast<int32_t>((y - minY_) / cellY_), 0, side_ - 1);
  }

  void Index(uint32_t node) {
    columns_[static_cast<size_t>(Column(At(node).x))].push_back(node);
    IndexEdge(node);
  }
  void IndexEdge(uint32_t from) {
    const uint32_t to = nodes_[from].next;
    const Point2 a = At(from), b = At(to);
    if (!(a.y < b.y)) return;
    for (int32_t r = Row(a.y); r <= Row(b.y); ++r)
      rows_[static_cast<size_t>(r)].push_back({from, to});
  }

  // Of the corners of p's ring inside the triangle of m, the point (qx, m.y) met and p, which
  // would block the cut from m to p, the one seen at the smallest angle from the ray is
  // visible from m; p when there is none. Such corners lie between m.x and p.x, in the columns
  // from m's to p's; they are weighed in the order a scan of the ring would meet them.
  uint32_t Visible(Point2 m, double qx, uint32_t node) const {
    const uint32_t ring = nodes_[node].ring;
    const Point2 p = At(node);
    const Point2 q{qx, m.y};
    const Point2 t0 = m, t1 = p.y < m.y ? p : q, t2 = p.y < m.y ? q : p;
    std::vector<std::pair<uint64_t, uint32_t>> blocking;
    for (int32_t column = Column(m.x); m.x <= p.x && column <= Column(p.x); ++column) {
      for (const uint32_t i : columns_[static_cast<size_t>(column)]) {
        const Point2 c = At(i);
        if (nodes_[i].ring != ring || c.x < m.x || c.x > p.x || c.x == m.x) continue;
        if (Cross(t0, t1, c) < 0 || Cross(t1, t2, c) < 0 || Cross(t2, t0, c) < 0) continue;
        if (!LocallyInside(At(nodes_[i].prev), c, At(nodes_[i].next), m)) continue;
        blocking.push_back({nodes_[i].rank, i});
      }
    }
    std::sort(blocking.begin(), blocking.end());
    double tanMin = std::numeric_limits<double>::infinity();
    uint32_t best = node;
    for (const auto& [rank, i] : blocking) {
      const Point2 c = At(i), b = At(best);
      const double tan = std::fabs(m.y - c.y) / (c.x - m.x);
      if (tan < tanMin || (tan == tanMin && (c.x < b.x || (Same(c, b) && i != best)))) {
        best = i;
        tanMin = tan;
      }
    }
    return best;
  }

  // Gives the count nodes just joined after the node before ranks between its and the next
  // node's. Where there is no room, the ranks of a stretch around it are spread out again:
  // the smallest aligned range of 2^k ranks about before's whose nodes, with the new ones,
  // number at most (3/2)^k, so that each respreading leaves room for many joins.
  void Rank(uint32_t before, uint32_t count) {
    const uint32_t head = firsts_[nodes_[before].ring];
    uint32_t last = before;
    for (uint32_t i = 0; i < count; ++i) last = nodes_[last].next;
    const uint64_t low = nodes_[before].rank;
    const uint32_t after = nodes_[last].next;
    const uint64_t high = after == head ? kTop : nodes_[after].rank;
    uint32_t first = before;
    uint64_t base = low, size = high - low;
    uint64_t n = count;
    if (size <= count) {
      n = count + 1;
      for (int bits = 1; bits <= 62; ++bits) {
        size = uint64_t{1} << bits;
        base = low & ~(size - 1);
        while (first != head && nodes_[nodes_[first].prev].rank >= base) {
          first = nodes_[first].prev;
          ++n;
        }
        while (nodes_[last].next != head && nodes_[nodes_[last].next].rank < base + size) {
          last = nodes_[last].next;
          ++n;
        }
        if (bits == 62 ||
            static_cast<double>(n) * std::pow(4.0 / 3, bits) <= std::ldexp(1.0, bits)) {
          break;
        }
      }
    } else {
      first = nodes_[before].next;
    }
    // The n nodes from first on take evenly spaced ranks above base, below base + size.
    const uint64_t step = size / (n + 1);
    uint32_t node = first;
    for (uint64_t i = 1; i <= n; ++i, node = nodes_[node].next) nodes_[node].rank = base + step * i;
  }

  const std::vector<Point2>& corners_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> firsts_;  // each ring's first node
  double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0, cellX_ = 1, cellY_ = 1;
  int32_t side_ = 1;
  std::vector<std::vector<std::pair<uint32_t, uint32_t>>> rows_;  // edges running towards +y
  std::vector<std::vector<uint32_t>> columns_;                    // nodes
};

}  // namespace

std::vector<std::vector<uint32_t>> JoinHoles(const std::vector<Point2>& corners,
                                             const std::vector<std::vector<uint32_t>>& outlines) {
  std::vector<std::vector<uint32_t>> outer, holes;
  for (const std::vector<uint32_t>& outline : outlines) {
    if (outline.size() < 3) continue;
    (SignedArea(corners, outline) > 0 ? outer : holes).push_back(outline);
  }
  // Holes are joined from right to left, so a cut meets only outer outlines and holes already
  // joined to them: whatever a cut from a hole meets first bounds the same face.
  for (std::vector<uint32_t>& hole : holes) {
    size_t right = 0;
    for (size_t i = 1; i < hole.size(); ++i) {
      const Point2 c = corners[hole[i]], r = corners[hole[right]];
      if (c.x > r.x || (c.x == r.x && c.y < r.y)) right = i;
    }
    std::rotate(hole.begin(), hole.begin() + static_cast<std::ptrdiff_t>(right), hole.end());
  }
  std::sort(holes.begin(), holes.end(),
            [&](const auto& a, const auto& b) { return corners[a[0]].x > corners[b[0]].x; });
  Rings rings(corners, outlines);
  for (const std::vector<uint32_t>& outline : outer) rings.AddRing(outline);
  for (const std::vector<uint32_t>& hole : holes) {
    uint32_t at = 0;
    if (rings.FindBridge(corners[hole[0]], at)) rings.Join(at, hole);
  }
  return rings.Outlines();
}

}  // namespace mesh
