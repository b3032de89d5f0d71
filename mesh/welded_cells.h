// A flat face cut into convex cells: their corners welded into shared vertices, each cell
// fanned into triangles. The board's top face is made this way (board_mesh.md).
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "mesh/mesh.h"
#include "mesh/vec.h"

namespace mesh {

// Makes one vertex of the mesh for all points of the plan within tol of each other (in both
// x and y), at the height that `height` gives the first of them.
class PointWelder {
 public:
  PointWelder(Mesh& mesh, std::function<double(Point2)> height, double tol)
      : mesh_(mesh), height_(std::move(height)), tol_(tol) {}

  // The vertex of p: one added before within tol of it, or a new one.
  uint32_t Add(Point2 p);

 private:
  Mesh& mesh_;
  std::function<double(Point2)> height_;
  double tol_;
  // Vertices by the square of side 8*tol that holds them.
  std::unordered_multimap<uint64_t, uint32_t> grid_;
};

// Adds the triangles of one convex cell whose vertices `ids` run counter-clockwise seen from
// above, and whose points all lie in one plane: a fan from its first vertex when each vertex
// turns by more than tol, else (vertices in a line along a side, where such a fan would make
// a triangle of no area) a fan from the cell's centroid, welded as a new point. A cell of
// area tol^2 or less (a sliver left between welded points) adds nothing.
void FanConvexCell(Mesh& mesh, PointWelder& welder, const std::vector<uint32_t>& ids, double tol);

}  // namespace mesh
