// A triangle mesh as flat arrays: vertices, and triangles of three vertex numbers each.
//
// Every mesh that leaves a builder is closed, outward and edge-manifold: each edge lies in
// exactly two triangles, which run along it in opposite directions, and each triangle lists
// its vertices counter-clockwise seen from outside the solid (the right-hand rule gives the
// outward normal), as STL and 3MF expect.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mesh/vec.h"

namespace mesh {

using Triangle = std::array<uint32_t, 3>;

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Triangle> triangles;

  uint32_t AddVertex(Vec3 v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  // a, b, c counter-clockwise seen from outside.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { triangles.push_back({a, b, c}); }
  // A planar quad a, b, c, d counter-clockwise seen from outside, as two triangles.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
  // Appends another mesh's vertices and triangles.
  void Append(const Mesh& other);
  // Moves every vertex by the offset.
  void Translate(Vec3 offset);
};

// A mesh with the name it goes by in a print file (a 3MF object name).
struct NamedMesh {
  std::string name;
  Mesh mesh;
};

// Smallest and largest coordinate on each axis; both zero for an empty mesh.
struct Box {
  Vec3 min, max;
};
Box BoundingBox(const Mesh& mesh);

}  // namespace mesh
