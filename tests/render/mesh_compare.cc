// Compares the piece meshes built from a piecegen input with OpenSCAD's render of piecegen's
// model of the same input:
//
//   mesh_compare INPUT FN MODEL.off
//
// INPUT is the piecegen input file, FN the facet count the model was rendered with ($fn) and
// MODEL.off OpenSCAD's render of it. Checks, piece by piece: the same number of parts, the
// same bounding box (within what OpenSCAD's output keeps of the coordinates), the same volume
// within 0.5 %, and the symmetric Hausdorff distance between the two surfaces, sampled,
// within the facets' own deviation from the exact surface. Prints one line per piece and
// ends with status 0 when all pass, 1 when one fails, 2 on a usage or file error.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "mesh/mesh.h"
#include "mesh/piece_mesh.h"
#include "pieces/piece_scan.h"
#include "pieces/polymino_settings.h"
#include "textscan/input_text.h"
#include "textscan/object2d.h"

namespace {

// OpenSCAD writes each coordinate with six significant digits, after its own conversion of
// the exact result to floating point, which moves a coordinate by up to about 1e-6 (0.05
// comes out as 0.0499992); the corners of the boxes are round numbers that survive both.
constexpr double BoxTolerance = 1e-6;

[[noreturn]] void Refuse(const std::string& why) {
  std::fprintf(stderr, "mesh_compare: %s\n", why.c_str());
  std::exit(2);
}

Mesh ReadOff(const std::string& path) {
  std::ifstream in(path);
  std::string magic;
  size_t vertices = 0, faces = 0, edges = 0;
  if (!(in >> magic >> vertices >> faces >> edges) || magic != "OFF") Refuse("not an OFF file: " + path);
  Mesh mesh;
  for (size_t i = 0; i < vertices; ++i) {
    Vec3 v;
    if (!(in >> v.x >> v.y >> v.z)) Refuse("short vertex list in " + path);
    mesh.vertices.push_back(v);
  }
  for (size_t f = 0; f < faces; ++f) {
    size_t count = 0;
    if (!(in >> count) || count < 3) Refuse("bad face in " + path);
    std::vector<uint32_t> corners(count);
    for (uint32_t& c : corners) {
      if (!(in >> c) || c >= vertices) Refuse("bad face in " + path);
    }
    std::string rest;
    std::getline(in, rest);
    for (size_t k = 1; k + 1 < count; ++k) mesh.AddTriangle(corners[0], corners[k], corners[k + 1]);
  }
  return mesh;
}

// The parts of a mesh: groups of triangles joined through shared vertices.
std::vector<Mesh> Parts(const Mesh& mesh) {
  std::vector<uint32_t> parent(mesh.vertices.size());
  for (uint32_t i = 0; i < parent.size(); ++i) parent[i] = i;
  auto find = [&](uint32_t a) {
    while (parent[a] != a) a = parent[a] = parent[parent[a]];
    return a;
  };
  for (const Triangle& t : mesh.triangles) {
    parent[find(t[0])] = find(t[1]);
    parent[find(t[1])] = find(t[2]);
  }
  // Each vertex belongs to one part: its number there is given on first use.
  std::vector<int> partOfRoot(mesh.vertices.size(), -1);
  std::vector<int64_t> local(mesh.vertices.size(), -1);
  std::vector<Mesh> parts;
  for (const Triangle& t : mesh.triangles) {
    const uint32_t root = find(t[0]);
    if (partOfRoot[root] < 0) {
      partOfRoot[root] = static_cast<int>(parts.size());
      parts.emplace_back();
    }
    Mesh& part = parts[partOfRoot[root]];
    Triangle u;
    for (int k = 0; k < 3; ++k) {
      if (local[t[k]] < 0) local[t[k]] = part.AddVertex(mesh.vertices[t[k]]);
      u[k] = static_cast<uint32_t>(local[t[k]]);
    }
    part.triangles.push_back(u);
  }
  return parts;
}

double Volume(const Mesh& mesh) {
  double volume = 0;
  for (const Triangle& t : mesh.triangles) {
    const Vec3 &a = mesh.vertices[t[0]], &b = mesh.vertices[t[1]], &c = mesh.vertices[t[2]];
    volume += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
              a.z * (b.x * c.y - b.y * c.x);
  }
  return volume / 6;
}

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Distance from p to the triangle abc (the closest point by the triangle's regions).
double PointTriangleDistance(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  Vec3 closest;
  if (d1 <= 0 && d2 <= 0) {
    closest = a;
  } else {
    const Vec3 bp = p - b;
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    const Vec3 cp = p - c;
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
    if (d3 >= 0 && d4 <= d3) {
      closest = b;
    } else if (d6 >= 0 && d5 <= d6) {
      closest = c;
    } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
      closest = a + (d1 / (d1 - d3)) * ab;
    } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
      closest = a + (d2 / (d2 - d6)) * ac;
    } else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
      closest = b + ((d4 - d3) / ((d4 - d3) + (d5 - d6))) * (c - b);
    } else {
      const double denominator = 1 / (va + vb + vc);
      closest = a + (vb * denominator) * ab + (vc * denominator) * ac;
    }
  }
  const Vec3 d = p - closest;
  return std::sqrt(Dot(d, d));
}

// The triangles of a mesh sorted into cubes of one size by their boxes, to find those near
// a point without looking at all of them.
class TriangleGrid {
 public:
  TriangleGrid(const Mesh& mesh, double cell) : mesh_(mesh), cell_(cell) {
    box_ = BoundingBox(mesh);
    for (int a = 0; a < 3; ++a) {
      count_[a] = std::max(1, static_cast<int>(std::ceil((Axis(box_.max, a) - Axis(box_.min, a)) / cell)));
    }
    cells_.resize(static_cast<size_t>(count_[0]) * count_[1] * count_[2]);
    for (uint32_t t = 0; t < mesh.triangles.size(); ++t) {
      Mesh one;
      for (uint32_t k : mesh.triangles[t]) one.vertices.push_back(mesh.vertices[k]);
      const Box b = BoundingBox(one);
      std::array<int, 3> lo, hi;
      for (int a = 0; a < 3; ++a) {
        lo[a] = Index(Axis(b.min, a), a);
        hi[a] = Index(Axis(b.max, a), a);
      }
      for (int x = lo[0]; x <= hi[0]; ++x) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
          for (int z = lo[2]; z <= hi[2]; ++z) cells_[Cell(x, y, z)].push_back(t);
        }
      }
    }
  }

  // Distance from p to the surface: exact, by the cubes around p when the surface is within
  // one cube's size of it, else by every triangle.
  double Distance(Vec3 p) const {
    double best = 1e300;
    std::array<int, 3> at;
    for (int a = 0; a < 3; ++a) at[a] = Index(Axis(p, a), a);
    for (int x = std::max(at[0] - 1, 0); x <= std::min(at[0] + 1, count_[0] - 1); ++x) {
      for (int y = std::max(at[1] - 1, 0); y <= std::min(at[1] + 1, count_[1] - 1); ++y) {
        for (int z = std::max(at[2] - 1, 0); z <= std::min(at[2] + 1, count_[2] - 1); ++z) {
          for (uint32_t t : cells_[Cell(x, y, z)]) best = std::min(best, To(p, t));
        }
      }
    }
    if (best < cell_) return best;
    for (uint32_t t = 0; t < mesh_.triangles.size(); ++t) best = std::min(best, To(p, t));
    return best;
  }

 private:
  static double Axis(const Vec3& v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }
  int Index(double v, int a) const {
    return std::clamp(static_cast<int>(std::floor((v - Axis(box_.min, a)) / cell_)), 0, count_[a] - 1);
  }
  size_t Cell(int x, int y, int z) const {
    return (static_cast<size_t>(x) * count_[1] + y) * count_[2] + z;
  }
  double To(Vec3 p, uint32_t t) const {
    const Triangle& r = mesh_.triangles[t];
    return PointTriangleDistance(p, mesh_.vertices[r[0]], mesh_.vertices[r[1]], mesh_.vertices[r[2]]);
  }

  const Mesh& mesh_;
  double cell_;
  Box box_;
  std::array<int, 3> count_;
  std::vector<std::vector<uint32_t>> cells_;
};

// The largest distance from points sampled on the surface of from (a grid on each triangle,
// spacing at most `spacing`) to the surface of to.
double OneSidedDistance(const Mesh& from, const Mesh& to, double spacing) {
  const TriangleGrid grid(to, 2 * spacing);
  double worst = 0;
  for (const Triangle& t : from.triangles) {
    const Vec3 a = from.vertices[t[0]], b = from.vertices[t[1]], c = from.vertices[t[2]];
    const double longest = std::max({std::sqrt(Dot(b - a, b - a)), std::sqrt(Dot(c - b, c - b)),
                                     std::sqrt(Dot(a - c, a - c))});
    const int steps = std::clamp(static_cast<int>(std::ceil(longest / spacing)), 1, 40);
    for (int i = 0; i <= steps; ++i) {
      for (int j = 0; i + j <= steps; ++j) {
        const double u = static_cast<double>(i) / steps, v = static_cast<double>(j) / steps;
        worst = std::max(worst, grid.Distance(a + u * (b - a) + v * (c - a)));
      }
    }
  }
  return worst;
}

// How far the plane of the sphere facet next to the equator and the meridian lies inside a
// unit sphere cut into q segments per quarter: the widest facet, whose middle lies deepest.
double SphereFacetDepth(int32_t q) {
  const double b = std::numbers::pi / 2 / q;
  const Vec3 a{1, 0, 0}, along{std::cos(b), std::sin(b), 0}, up{std::cos(b), 0, std::sin(b)};
  const Vec3 u = along - a, w = up - a;
  const Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
  return 1 - std::fabs(Dot(n, a)) / std::sqrt(Dot(n, n));
}

Vec3 Centre(const Box& box) { return 0.5 * (box.min + box.max); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Refuse("usage: mesh_compare INPUT FN MODEL.off");
  const InputText text = LoadInputTextOrFail(argv[1]);
  const int32_t fn = std::atoi(argv[2]);
  if (fn < 3) Refuse("FN must be 3 or more");
  const PolyminoSettings settings = ReadPolyminoSettings(text);
  static int8_t cells[MaxObjectCells];
  ReadDrawingOrFail(text, Object2DCells(cells, MaxObjectCells));
  const std::vector<Piece> pieces =
      FindPieces(cells, Object2DWidth, Object2DHeight, settings.PolyminoSquareSize);
  std::vector<Mesh> theirs = Parts(ReadOff(argv[3]));

  const double er = settings.PolyminoSquareSize / 10;
  // Both surfaces have their vertices on the exact surface. With fn a multiple of 4 their
  // cylinders have the same facets, and the surfaces stay within one facet's sagitta of each
  // other. With another fn OpenSCAD's circles are turned against the faces, so the two
  // facet patterns differ everywhere, and the bound is the larger deviation of the two from
  // the exact surface: the sagitta, or the middle of the meshes' widest sphere facet.
  double sagitta = er * (1 - std::cos(std::numbers::pi / fn));
  if (fn % 4 != 0) sagitta = std::max(sagitta, er * SphereFacetDepth(QuarterSegments(fn)));
  if (settings.PolyminoType <= 3) sagitta = 0;
  bool ok = true;
  if (theirs.size() != pieces.size()) {
    std::printf("FAILED: %zu parts in the render, %zu pieces\n", theirs.size(), pieces.size());
    return 1;
  }
  std::vector<bool> taken(theirs.size(), false);
  const double boxTolerance = BoxTolerance;
  for (size_t p = 0; p < pieces.size(); ++p) {
    const Mesh ours = BuildPieceMesh(pieces[p].outline, settings, fn);
    const Box box = BoundingBox(ours);
    // The part of the render whose box centre is nearest.
    size_t match = 0;
    double nearest = 1e300;
    for (size_t t = 0; t < theirs.size(); ++t) {
      const Vec3 d = Centre(BoundingBox(theirs[t])) - Centre(box);
      if (!taken[t] && Dot(d, d) < nearest) {
        nearest = Dot(d, d);
        match = t;
      }
    }
    taken[match] = true;
    const Mesh& part = theirs[match];
    const Box other = BoundingBox(part);
    // Six significant digits move each coordinate of the render by up to half a unit of the
    // sixth digit of the largest one, so a point by up to sqrt(3) times that.
    const double size = std::max({1.0, std::fabs(other.min.x), std::fabs(other.max.x),
                                  std::fabs(other.min.y), std::fabs(other.max.y),
                                  std::fabs(other.min.z), std::fabs(other.max.z)});
    const double distanceTolerance = sagitta + std::sqrt(3.0) * 5e-6 * size + BoxTolerance;
    const double boxError =
        std::max({std::fabs(box.min.x - other.min.x), std::fabs(box.min.y - other.min.y),
                  std::fabs(box.min.z - other.min.z), std::fabs(box.max.x - other.max.x),
                  std::fabs(box.max.y - other.max.y), std::fabs(box.max.z - other.max.z)});
    const double volume = Volume(ours), otherVolume = Volume(part);
    const double volumeError = std::fabs(volume - otherVolume) / otherVolume;
    const double spacing = er / 4;
    const double distance =
        std::max(OneSidedDistance(ours, part, spacing), OneSidedDistance(part, ours, spacing));
    const bool pass =
        boxError <= boxTolerance && volumeError <= 0.005 && distance <= distanceTolerance;
    std::printf("%s piece %zu: box off by %.3g (limit %.3g), volume %.9g against %.9g (%.3g %%), "
                "Hausdorff distance %.6g (limit %.6g)\n",
                pass ? "ok" : "FAILED:", p, boxError, boxTolerance, volume, otherVolume,
                100 * volumeError, distance, distanceTolerance);
    ok = ok && pass;
  }
  return ok ? 0 : 1;
}
