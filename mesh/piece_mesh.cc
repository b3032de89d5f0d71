#include "mesh/piece_mesh.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "mesh/fault.h"
#include "mesh/openscad_arcs.h"
#include "mesh/polygon_fill.h"

namespace mesh {

using pieces::CornerInwardX;
using pieces::CornerInwardY;
using pieces::DirectionOf;
using pieces::IsConcave;
using pieces::OutlineVertex;
using pieces::PieceForm;
using pieces::PieceFormOf;
using pieces::PieceOutline;
using pieces::PolyminoSettings;

namespace {

// The outward normal of an outline edge by its direction (0 +x, 1 -y, 2 -x, 3 +y). The
// outline runs clockwise seen from above, so the outside lies to the left of every edge.
constexpr double NormalX[4] = {0, 1, 0, -1};
constexpr double NormalY[4] = {1, 0, -1, 0};

struct Corner {
  double px, py;      // the outline corner, moved in by the gap
  double qx, qy;      // moved in further by ER: the corner of the top and bottom faces
  double inX, inY;    // outward normal of the edge arriving at the corner
  double outX, outY;  // outward normal of the edge leaving it
  bool convex;
};

// The outline moved in by the gap, with each corner's normals and its inset by ER.
std::vector<Corner> Corners(const PieceOutline& outline, double gap, double er) {
  const int32_t n = outline.Count();
  std::vector<Corner> corners(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) {
    const OutlineVertex& v = outline.vertices[k];
    const OutlineVertex& before = outline.vertices[(k + n - 1) % n];
    const double sx = (v.flags & CornerInwardX) ? 1 : -1;
    const double sy = (v.flags & CornerInwardY) ? 1 : -1;
    Corner& c = corners[k];
    c.px = v.x + sx * gap;
    c.py = v.y + sy * gap;
    c.qx = c.px + sx * er;
    c.qy = c.py + sy * er;
    c.inX = NormalX[DirectionOf(before.flags)];
    c.inY = NormalY[DirectionOf(before.flags)];
    c.outX = NormalX[DirectionOf(v.flags)];
    c.outY = NormalY[DirectionOf(v.flags)];
    c.convex = !IsConcave(v);
  }
  return corners;
}

// The triangles of the top face, by corner number, counter-clockwise seen from above.
std::vector<Triangle> FaceTriangles(const std::vector<Corner>& corners, bool inset) {
  const auto n = static_cast<uint32_t>(corners.size());
  std::vector<Point2> polygon(n);
  // The outline runs clockwise; the fill wants the corners counter-clockwise.
  for (uint32_t t = 0; t < n; ++t) {
    const Corner& c = corners[n - 1 - t];
    polygon[t] = inset ? Point2{c.qx, c.qy} : Point2{c.px, c.py};
  }
  std::vector<Triangle> triangles;
  triangles.reserve(n - 2);
  FillPolygon(polygon, triangles);
  for (Triangle& t : triangles) {
    for (uint32_t& k : t) k = n - 1 - k;
  }
  return triangles;
}

void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, bool flip) {
  if (flip) {
    mesh.AddTriangle(a, c, b);
  } else {
    mesh.AddTriangle(a, b, c);
  }
}

void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, bool flip) {
  AddTriangle(mesh, a, b, c, flip);
  AddTriangle(mesh, a, c, d, flip);
}

Mesh BuildPrism(const std::vector<Corner>& corners, double zBottom, double zTop) {
  const auto n = static_cast<uint32_t>(corners.size());
  Mesh mesh;
  mesh.vertices.reserve(2 * n);
  mesh.triangles.reserve(4 * n - 4);
  for (const Corner& c : corners) {
    mesh.AddVertex({c.px, c.py, zBottom});
    mesh.AddVertex({c.px, c.py, zTop});
  }
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t m = (k + 1) % n;
    mesh.AddQuad(2 * k, 2 * k + 1, 2 * m + 1, 2 * m);
  }
  for (const Triangle& t : FaceTriangles(corners, false)) {
    mesh.AddTriangle(2 * t[0] + 1, 2 * t[1] + 1, 2 * t[2] + 1);
    mesh.AddTriangle(2 * t[0], 2 * t[2], 2 * t[1]);
  }
  return mesh;
}

// The chamfered or rounded body. Each level (bottom, top) is either rounded (quarter
// cylinders along the edges, eighth spheres at outer corners, mitres at inner ones) or
// chamfered (flat 45-degree slopes and corner triangles); the vertical corner cylinders join
// the two levels. A chamfered level is a rounded one with one segment per quarter circle,
// except that the corner cylinders, cut finer, end there in a flat circular segment.
class BodyBuilder {
 public:
  BodyBuilder(const std::vector<Corner>& corners, double er, int32_t q, double zBottom, double zTop,
              bool roundBottom, bool roundTop)
      : corners_(corners), er_(er), q_(q), n_(static_cast<uint32_t>(corners.size())) {
    cos_ = QuarterCosines(q);
    sin_.assign(cos_.rbegin(), cos_.rend());
    levels_[0] = {zBottom + er, zBottom, -1, roundBottom ? q : 1, {}, {}};
    levels_[1] = {zTop - er, zTop, 1, roundTop ? q : 1, {}, {}};
  }

  Mesh Build() {
    Reserve();
    for (Level& level : levels_) AddLevelVertices(level);
    const Level& bottom = levels_[0];
    const Level& top = levels_[1];
    // Side faces: the edge's rectangle between the two levels.
    for (uint32_t k = 0; k < n_; ++k) {
      const uint32_t m = Next(k);
      mesh_.AddQuad(SideOut(bottom, k), SideOut(top, k), SideIn(top, m), SideIn(bottom, m));
    }
    // Vertical cylinders at the outer corners.
    for (uint32_t k = 0; k < n_; ++k) {
      if (!corners_[k].convex) continue;
      for (uint32_t j = 0; j < static_cast<uint32_t>(q_); ++j) {
        mesh_.AddQuad(Ring(bottom, k, j), Ring(top, k, j), Ring(top, k, j + 1),
                      Ring(bottom, k, j + 1));
      }
    }
    const std::vector<Triangle> face = FaceTriangles(corners_, true);
    for (const Level& level : levels_) AddLevelFaces(level, face);
    return std::move(mesh_);
  }

 private:
  struct Level {
    double zc;     // height of the corner centres: ER inside the face
    double zf;     // height of the face
    double sigma;  // +1 at the top, -1 at the bottom: which way the face lies from zc
    int32_t q;     // segments of the edge profile: a quarter circle, or 1 for the chamfer
    std::vector<uint32_t> face;  // corner k of the face
    std::vector<uint32_t> base;  // first of the other vertices of corner k at this level
  };

  uint32_t Next(uint32_t k) const { return k + 1 == n_ ? 0 : k + 1; }
  bool Rounded(const Level& level) const { return level.q == q_ && q_ > 1; }

  // Where the side face of the edge arriving at corner k, and of the edge leaving it, meets
  // the level: at an outer corner the two ends of the corner cylinder's arc, at an inner
  // corner the corner itself.
  uint32_t SideIn(const Level& level, uint32_t k) const { return level.base[k]; }
  uint32_t SideOut(const Level& level, uint32_t k) const {
    return corners_[k].convex ? level.base[k] + q_ : level.base[k];
  }
  // Point j of the corner cylinder's arc at the level (outer corners), from the side face of
  // the arriving edge (j = 0) to that of the leaving edge (j = q).
  uint32_t Ring(const Level& level, uint32_t k, uint32_t j) const { return level.base[k] + j; }
  // Point i of the edge profile where the arriving (In) or leaving (Out) edge's profile ends
  // at corner k: from the side face (i = 0) to the face (i = level.q).
  uint32_t ArcIn(const Level& level, uint32_t k, int32_t i) const {
    if (i == level.q) return level.face[k];
    if (i == 0) return SideIn(level, k);
    return corners_[k].convex ? level.base[k] + i * (q_ + 1) : level.base[k] + i;
  }
  uint32_t ArcOut(const Level& level, uint32_t k, int32_t i) const {
    if (i == level.q) return level.face[k];
    if (i == 0) return SideOut(level, k);
    return corners_[k].convex ? level.base[k] + i * (q_ + 1) + q_ : level.base[k] + i;
  }

  void Reserve() {
    size_t vertices = 0, triangles = 0;
    uint32_t convex = 0;
    for (const Corner& c : corners_) convex += c.convex;
    const size_t q = static_cast<size_t>(q_);
    for (const Level& level : levels_) {
      vertices += n_;
      if (Rounded(level)) {
        vertices += convex * q * (q + 1) + (n_ - convex) * q;
        triangles += convex * (2 * q * q - q);
      } else {
        vertices += convex * (q + 1) + (n_ - convex);
        triangles += convex * q;
      }
      triangles += 2 * n_ * static_cast<size_t>(level.q) + (n_ - 2);
    }
    triangles += 2 * n_ + 2 * convex * q;
    mesh_.vertices.reserve(vertices);
    mesh_.triangles.reserve(triangles);
  }

  void AddLevelVertices(Level& level) {
    level.face.resize(n_);
    level.base.resize(n_);
    const bool rounded = Rounded(level);
    for (uint32_t k = 0; k < n_; ++k) {
      const Corner& c = corners_[k];
      level.face[k] = mesh_.AddVertex({c.qx, c.qy, level.zf});
      level.base[k] = static_cast<uint32_t>(mesh_.vertices.size());
      if (!c.convex) {
        // The mitre: the point at angle i of both edge cylinders, in the vertical plane
        // halfway between their axes. Only the corner itself on a chamfered level.
        const int32_t rows = rounded ? q_ : 1;
        for (int32_t i = 0; i < rows; ++i) {
          const double r = er_ * cos_[i];
          mesh_.AddVertex({c.qx + r * (c.inX + c.outX), c.qy + r * (c.inY + c.outY),
                           level.zc + level.sigma * er_ * sin_[i]});
        }
        continue;
      }
      // The eighth sphere around (q, zc) by rows of latitude i, each from the arriving
      // edge's normal (j = 0) to the leaving edge's (j = q); row 0 is the corner cylinder's
      // end and the pole is the face corner. A chamfered level keeps only row 0.
      const int32_t rows = rounded ? q_ : 1;
      for (int32_t i = 0; i < rows; ++i) {
        const double r = er_ * cos_[i];
        const double z = level.zc + level.sigma * er_ * sin_[i];
        for (int32_t j = 0; j <= q_; ++j) {
          const double ux = cos_[j] * c.inX + sin_[j] * c.outX;
          const double uy = cos_[j] * c.inY + sin_[j] * c.outY;
          mesh_.AddVertex({c.qx + r * ux, c.qy + r * uy, z});
        }
      }
    }
  }

  // The faces of one level, written as for the top and turned over for the bottom.
  void AddLevelFaces(const Level& level, const std::vector<Triangle>& face) {
    const bool flip = level.sigma < 0;
    // Along each edge: the profile from the side face to the face, between the profile's
    // ends at the two corners.
    for (uint32_t k = 0; k < n_; ++k) {
      const uint32_t m = Next(k);
      for (int32_t i = 0; i < level.q; ++i) {
        AddQuad(mesh_, ArcOut(level, k, i), ArcOut(level, k, i + 1), ArcIn(level, m, i + 1),
                ArcIn(level, m, i), flip);
      }
    }
    const bool rounded = Rounded(level);
    const auto q = static_cast<uint32_t>(q_);
    for (uint32_t k = 0; k < n_; ++k) {
      if (!corners_[k].convex) continue;
      const uint32_t b = level.base[k], pole = level.face[k];
      if (rounded) {
        for (uint32_t i = 0; i + 1 < q; ++i) {
          for (uint32_t j = 0; j < q; ++j) {
            const uint32_t v = b + i * (q + 1) + j;
            AddQuad(mesh_, v, v + q + 1, v + q + 2, v + 1, flip);
          }
        }
        for (uint32_t j = 0; j < q; ++j) {
          const uint32_t v = b + (q - 1) * (q + 1) + j;
          AddTriangle(mesh_, v, pole, v + 1, flip);
        }
      } else {
        // The corner triangle from the chamfer's corner points to the face corner, and
        // beyond its chord the flat end of the corner cylinder.
        AddTriangle(mesh_, b, pole, b + q, flip);
        for (uint32_t j = 1; j < q; ++j) AddTriangle(mesh_, b, b + j + 1, b + j, flip);
      }
    }
    for (const Triangle& t : face) {
      AddTriangle(mesh_, level.face[t[0]], level.face[t[1]], level.face[t[2]], flip);
    }
  }

  const std::vector<Corner>& corners_;
  double er_;
  int32_t q_;
  uint32_t n_;
  std::vector<double> cos_, sin_;
  Level levels_[2];
  Mesh mesh_;
};

}  // namespace

bool PieceMeshFault(const PolyminoSettings& settings, std::string* err) {
  const PieceForm form = PieceFormOf(settings);
  const double height = settings.PolyminoZTop - settings.PolyminoZBottom - 2 * form.gap;
  bool fits = settings.PolyminoSquareSize > 2 * (form.er + form.gap);
  if (!form.inset) {
    fits = fits && height > 0;
  } else if (form.roundBottom == form.roundTop) {
    fits = fits && height > 2 * form.er;
  } else {
    fits = fits && height >= 3 * form.er;
  }
  if (fits) return false;
  return mesh::Fault(err,
                     "PolyminoSquareSize and the height from PolyminoZBottom to PolyminoZTop "
                     "leave no room for the edges of PolyminoType " +
                         std::to_string(settings.PolyminoType));
}

Mesh BuildPieceMesh(const PieceOutline& outline, const PolyminoSettings& settings,
                    int32_t segments) {
  assert(!PieceMeshFault(settings, nullptr));
  // Odd types draw every face the gap inside: the outline and both levels move in by it,
  // and everything else is built from there without a gap.
  const PieceForm form = PieceFormOf(settings);
  const double zBottom = settings.PolyminoZBottom + form.gap;
  const double zTop = settings.PolyminoZTop - form.gap;
  if (!form.inset) return BuildPrism(Corners(outline, form.gap, 0), zBottom, zTop);
  const std::vector<Corner> corners = Corners(outline, form.gap, form.er);
  // A chamfered level is a rounded one of one segment; a form without rounded edges has
  // one segment at the corners too.
  const int32_t q = form.rounded ? QuarterSegments(segments) : 1;
  return BodyBuilder(corners, form.er, q, zBottom, zTop, form.roundBottom, form.roundTop).Build();
}

}  // namespace mesh
