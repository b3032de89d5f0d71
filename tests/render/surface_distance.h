// Test support: how far two triangle surfaces lie from each other, measured from points
// sampled over each to the other, and the parts a mesh falls into. Used to hold the mesh
// builders against OpenSCAD's render of the generators' models (render_compare.cc).
#pragma once

#include <vector>

#include "mesh/mesh.h"
#include "tests/render/stl_mesh.h"

// The mesh of an STL file's facets: its distinct points are the vertices.
mesh::Mesh MeshOfStl(const StlMesh& stl);

// The parts of a mesh: groups of triangles joined through shared vertices, each with only
// its own vertices, numbered in the order of first use. Parts come in the order of their
// first triangle.
std::vector<mesh::Mesh> Parts(const mesh::Mesh& mesh);

// Distance from p to the triangle abc (to its nearest point, found by the triangle's
// Voronoi regions).
double PointTriangleDistance(mesh::Vec3 p, mesh::Vec3 a, mesh::Vec3 b, mesh::Vec3 c);

// How points are spread over a surface. On each triangle they form a triangular grid of
// some number of steps along its sides, corners included; the kind says how many steps:
// - Spacing: enough for no step to be longer than `value` along the longest side, but at
//   most 40 (which bounds the points on a long thin triangle);
// - Count: about `value` points on the whole surface, each triangle's share by its area.
struct Sampling {
  enum Kind { Spacing, Count };
  Kind kind;
  double value;
};

std::vector<mesh::Vec3> SamplePoints(const mesh::Mesh& mesh, const Sampling& sampling);

// The triangles of a mesh sorted into cubes of one size by their boxes, to find the surface
// near a point without looking at every triangle. The mesh must outlive the grid.
class SurfaceGrid {
 public:
  SurfaceGrid(const mesh::Mesh& mesh, double cell);
  // Distance from p to the surface, exact: by the 27 cubes around p when the surface lies
  // within one cube's size of it, else by every triangle. Infinite for an empty mesh.
  double Distance(mesh::Vec3 p) const;

 private:
  int Index(double v, int axis) const;
  size_t Cell(int x, int y, int z) const;
  double To(mesh::Vec3 p, uint32_t triangle) const;

  const mesh::Mesh& mesh_;
  double cell_;
  mesh::Box box_;
  int count_[3];
  std::vector<std::vector<uint32_t>> cells_;
};

// The largest distance from the points sampled on `from` to the surface of `to`; the grid's
// cubes are twice the points' spacing. With a box, only the points sampled inside it count.
double OneSidedDistance(const mesh::Mesh& from, const mesh::Mesh& to, const Sampling& sampling,
                        const mesh::Box* within = nullptr);

// The symmetric Hausdorff distance between the two surfaces, sampled: the larger of the two
// one-sided distances. It can only fall short of the exact one, by at most how far a point of
// either surface lies from the nearest sample. With a box, that of the parts of the surfaces
// inside it, each measured to the whole of the other.
double HausdorffDistance(const mesh::Mesh& a, const mesh::Mesh& b, const Sampling& sampling,
                         const mesh::Box* within = nullptr);
