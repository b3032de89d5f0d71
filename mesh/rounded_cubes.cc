#include "mesh/rounded_cubes.h"

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace mesh {

namespace {

// A span of the finer grid along one axis (cube_mesh.md, the finer grid): the radius below
// (side -1) or above (+1) core plane `plane`, or what lies between that plane and the next
// one, past the radius of both (side 0).
struct Span {
  int32_t plane;
  int side;
};

// The masks of the axes a core cell lies across from a box of the finer grid, one bit of a
// family each: families with a mask of at most one axis hold the box whole, pairs and the
// triple give the curved patches.
constexpr uint8_t kWhole = 1 << 0 | 1 << 1 | 1 << 2 | 1 << 4;
constexpr uint8_t kPairs = 1 << 3 | 1 << 5 | 1 << 6;
constexpr uint8_t kTriple = 1 << 7;

// What a box holds of the solid on one of its faces.
enum class Section { kNone, kAll, kQuarterDisc };

using Box3 = std::array<int32_t, 3>;
using Local = std::array<double, 3>;

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 CrossProduct(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double& Along(Vec3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }

class Dilation {
 public:
  Dilation(const BoxGrid& core, const int32_t base[3], double size, double inset, double radius,
           int32_t quarter, bool round)
      : core_(core), size_(size), inset_(inset), radius_(radius), quarter_(quarter) {
    middle_ = round ? std::sqrt(0.5) : 0.5;
    for (int32_t i = 0; i <= quarter; ++i) {
      cosines_.push_back(i == quarter ? 0.0 : std::cos(M_PI / 2 * i / quarter));
    }
    for (int a = 0; a < 3; ++a) {
      base_[a] = base[a];
      AddSpans(a);
    }
  }

  Mesh Build() {
    for (int32_t z = 0; z < Count(2); ++z) {
      for (int32_t y = 0; y < Count(1); ++y) {
        for (int32_t x = 0; x < Count(0); ++x) families_.push_back(FamilyOf({x, y, z}));
      }
    }
    for (int32_t z = 0; z < Count(2); ++z) {
      for (int32_t y = 0; y < Count(1); ++y) {
        for (int32_t x = 0; x < Count(0); ++x) {
          const Box3 box = {x, y, z};
          const uint8_t family = Family(box);
          if ((family & kWhole) == 0 && family != 0) AddCurved(box, family);
          for (int a = 0; a < 3; ++a) {
            if (box[a] + 1 < Count(a)) AddFace(box, a);
          }
        }
      }
    }
    return std::move(mesh_);
  }

 private:
  int32_t Count(int a) const { return static_cast<int32_t>(spans_[a].size()); }

  // The coordinate along axis a at k times the radius from core plane `plane`, to `side`. Every
  // vertex is made by this one sum, so that two patches that share a point share its bits.
  double Value(int a, int32_t plane, int side, double k) const {
    const double shift = radius_ * k;
    const double offset = (plane % 2 == 0 ? -inset_ : inset_) + (side < 0 ? -shift : shift);
    return (base_[a] + plane / 2) * size_ + offset;
  }

  double Sine(int32_t i) const { return cosines_[quarter_ - i]; }

  void AddSpans(int a) {
    const int32_t planes = core_.count[a] + 1;
    bounds_[a].push_back(Value(a, 0, -1, 1));
    for (int32_t i = 0; i < planes; ++i) {
      spans_[a].push_back({i, -1});
      bounds_[a].push_back(Value(a, i, 0, 0));
      spans_[a].push_back({i, 1});
      bounds_[a].push_back(Value(a, i, 1, 1));
      // Between the slab's planes of an even type the two radii meet: no span.
      if (i + 1 < planes && Value(a, i + 1, -1, 1) > bounds_[a].back()) {
        spans_[a].push_back({i, 0});
        bounds_[a].push_back(Value(a, i + 1, -1, 1));
      }
    }
  }

  // The masks of the core cells within the radius of the box: per axis, the cells on both
  // sides of its plane (the one across from the box adds the axis), or the one cell between.
  uint8_t FamilyOf(const Box3& box) const {
    int32_t cell[3][2];
    int bit[3][2], n[3];
    for (int a = 0; a < 3; ++a) {
      const Span s = spans_[a][box[a]];
      n[a] = s.side == 0 ? 1 : 2;
      cell[a][0] = s.side == 0 ? s.plane : s.plane - 1;
      bit[a][0] = s.side > 0 ? 1 << a : 0;
      cell[a][1] = s.plane;
      bit[a][1] = s.side < 0 ? 1 << a : 0;
    }
    uint8_t family = 0;
    for (int k = 0; k < n[2]; ++k) {
      for (int j = 0; j < n[1]; ++j) {
        for (int i = 0; i < n[0]; ++i) {
          if (core_.Filled(cell[0][i], cell[1][j], cell[2][k])) {
            family = static_cast<uint8_t>(family | 1 << (bit[0][i] | bit[1][j] | bit[2][k]));
          }
        }
      }
    }
    // Farther than a pair is never nearer: only the least masks shape the surface.
    return (family & kPairs) != 0 ? static_cast<uint8_t>(family & ~kTriple) : family;
  }

  uint8_t Family(const Box3& box) const {
    return families_[(static_cast<size_t>(box[2]) * Count(1) + box[1]) * Count(0) + box[0]];
  }

  // The box's solid on its face across axis a, the upper one or the lower.
  Section SectionOf(const Box3& box, int a, bool upper) const {
    const uint8_t family = Family(box);
    if ((family & kWhole) != 0) return Section::kAll;
    const Span s = spans_[a][box[a]];
    const bool inner = s.side != 0 && (s.side < 0) == upper;
    Section section = Section::kNone;
    for (int m = 0; m < 8; ++m) {
      if ((family >> m & 1) == 0) continue;
      // On the face through the core plane the axis adds nothing; on the face a radius off,
      // a mask with the axis reaches it only at a line.
      if (!inner && s.side != 0 && (m >> a & 1) != 0) continue;
      const int cut = inner ? m & ~(1 << a) : m;
      if ((kWhole >> cut & 1) != 0) return Section::kAll;
      section = Section::kQuarterDisc;
    }
    return section;
  }

  Vec3 Point(const Box3& box, const Local& u) const {
    double p[3];
    for (int a = 0; a < 3; ++a) {
      const Span s = spans_[a][box[a]];
      p[a] = s.side == 0 ? bounds_[a][box[a] + (u[a] > 0)] : Value(a, s.plane, s.side, u[a]);
    }
    return {p[0], p[1], p[2]};
  }

  uint32_t VertexAt(Vec3 v) {
    const auto [it, added] = ids_.try_emplace({v.x, v.y, v.z}, 0);
    if (added) it->second = mesh_.AddVertex(v);
    return it->second;
  }

  // A polygon of the surface as a fan, each triangle facing along `outward`, a function of
  // its centroid; corners that coincide count once.
  template <typename Outward>
  void AddPolygon(const std::vector<Vec3>& corners, Outward outward) {
    std::vector<uint32_t> ids;
    for (const Vec3& v : corners) {
      const uint32_t id = VertexAt(v);
      if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    while (ids.size() > 1 && ids.back() == ids.front()) ids.pop_back();
    for (size_t k = 1; k + 1 < ids.size(); ++k) {
      const Vec3 a = mesh_.vertices[ids[0]], b = mesh_.vertices[ids[k]],
                 c = mesh_.vertices[ids[k + 1]];
      const Vec3 centroid = (1.0 / 3) * (a + b + c);
      if (Dot(CrossProduct(b - a, c - a), outward(centroid)) < 0) {
        mesh_.AddTriangle(ids[0], ids[k + 1], ids[k]);
      } else {
        mesh_.AddTriangle(ids[0], ids[k], ids[k + 1]);
      }
    }
  }

  void AddCurved(const Box3& box, uint8_t family) {
    const Vec3 centre = Point(box, {0, 0, 0});
    if (family == kTriple) {
      for (int32_t j = 0; j < quarter_; ++j) {
        for (int32_t i = 0; i < quarter_; ++i) {
          auto at = [&](int32_t ii, int32_t jj) {
            return Point(box, {cosines_[jj] * cosines_[ii], cosines_[jj] * Sine(ii), Sine(jj)});
          };
          AddPolygon({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)},
                     [&](Vec3 p) { return p - centre; });
        }
      }
      return;
    }
    std::vector<int> pairs;
    for (int m : {3, 5, 6}) {
      if ((family >> m & 1) != 0) pairs.push_back(m);
    }
    for (int m : pairs) AddCylinder(box, m, pairs, centre);
  }

  // The quarter cylinder around the edge of the pair of axes m, along the third axis; where
  // other pairs are nearer, cut off at the mitres halfway between the cylinders.
  void AddCylinder(const Box3& box, int m, const std::vector<int>& pairs, Vec3 centre) {
    const int c = m == 3 ? 2 : m == 5 ? 1 : 0;
    const int a = c == 0 ? 1 : 0, b = c == 2 ? 1 : 2;
    // The axis of the pair that the other of two pairs lacks: the mitre runs where it equals c.
    const int other = pairs.size() == 2 ? (pairs[0] == m ? pairs[1] : pairs[0]) : 0;
    const int lone = (m & ~other) == 1 << a ? a : b;
    auto low = [&](int32_t i) {
      const Local u = {cosines_[i], Sine(i), 0};
      if (pairs.size() == 1) return 0.0;
      if (pairs.size() == 2) return lone == a ? u[0] : u[1];
      return std::max(u[0], u[1]);
    };
    auto at = [&](int32_t i, double k) {
      Local u;
      u[a] = cosines_[i];
      u[b] = Sine(i);
      u[c] = k;
      return Point(box, u);
    };
    auto outward = [&](Vec3 p) {
      Vec3 d = p - centre;
      Along(d, c) = 0;
      return d;
    };
    for (int32_t i = 0; i < quarter_; ++i) {
      std::vector<Vec3> corners = {at(i, low(i))};
      // Where three pairs meet the mitres cross on the diagonal.
      if (pairs.size() == 3 && (cosines_[i] - Sine(i)) * (cosines_[i + 1] - Sine(i + 1)) < 0) {
        corners.push_back(Point(box, {middle_, middle_, middle_}));
      }
      corners.push_back(at(i + 1, low(i + 1)));
      corners.push_back(at(i + 1, 1));
      corners.push_back(at(i, 1));
      AddPolygon(corners, outward);
    }
  }

  // The flat face between the box and the next one along axis a, where one holds the solid
  // there and the other does not, or only a quarter disc of it.
  void AddFace(const Box3& box, int a) {
    Box3 next = box;
    ++next[a];
    const Section below = SectionOf(box, a, true), above = SectionOf(next, a, false);
    if (below == above) return;
    if (below != Section::kAll && above != Section::kAll) {
      throw std::logic_error("a face of the rounded cubes that is not whole on either side");
    }
    const bool up = below == Section::kAll;
    const Box3& open = up ? next : box;
    Vec3 outward = {0, 0, 0};
    Along(outward, a) = up ? 1 : -1;
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    auto corner = [&](double at_b, double at_c) {
      Vec3 v;
      Along(v, a) = bounds_[a][box[a] + 1];
      Along(v, b) = at_b;
      Along(v, c) = at_c;
      return v;
    };
    if ((up ? above : below) == Section::kNone) {
      const double b0 = bounds_[b][box[b]], b1 = bounds_[b][box[b] + 1];
      const double c0 = bounds_[c][box[c]], c1 = bounds_[c][box[c] + 1];
      AddPolygon({corner(b0, c0), corner(b1, c0), corner(b1, c1), corner(b0, c1)},
                 [&](Vec3) { return outward; });
      return;
    }
    // The square less the quarter disc around the core edge through its corner.
    const Span sb = spans_[b][open[b]], sc = spans_[c][open[c]];
    std::vector<Vec3> corners = {
        corner(Value(b, sb.plane, sb.side, 1), Value(c, sc.plane, sc.side, 1))};
    for (int32_t i = 0; i <= quarter_; ++i) {
      corners.push_back(
          corner(Value(b, sb.plane, sb.side, cosines_[i]), Value(c, sc.plane, sc.side, Sine(i))));
    }
    AddPolygon(corners, [&](Vec3) { return outward; });
  }

  const BoxGrid& core_;
  int32_t base_[3];
  double size_, inset_, radius_;
  int32_t quarter_;
  double middle_;  // where the three mitres of a corner meet, in radii along each axis
  std::vector<double> cosines_;
  std::vector<Span> spans_[3];
  std::vector<double> bounds_[3];
  std::vector<uint8_t> families_;
  std::map<std::array<double, 3>, uint32_t> ids_;
  Mesh mesh_;
};

}  // namespace

Mesh DilatedCoreSurface(const BoxGrid& core, const int32_t base[3], double size, double inset,
                        double radius, int32_t quarter, bool round) {
  return Dilation(core, base, size, inset, radius, quarter, round).Build();
}

}  // namespace mesh
