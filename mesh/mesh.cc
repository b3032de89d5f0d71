/*
 * Joins, shifts and measures meshes held as flat vertex and triangle arrays.
 */
#include "mesh/mesh.h"

#include <algorithm>

namespace mesh {

void Mesh::Append(const Mesh& other) {
  // Taken before the insert, while it still counts only this mesh's own vertices: with 8 here, the
  // other's triangle 0, 1, 2 becomes 8, 9, 10.
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (const Triangle& t : other.triangles)
    triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

void Mesh::Translate(Vec3 offset) {
  for (Vec3& v : vertices) v = v + offset;
}

Box BoundingBox(const Mesh& mesh) {
  if (mesh.vertices.empty()) return {};
  Box box{mesh.vertices[0], mesh.vertices[0]};
  for (const Vec3& v : mesh.vertices) {
    box.min = {std::min(box.min.x, v.x), std::min(box.min.y, v.y), std::min(box.min.z, v.z)};
    box.max = {std::max(box.max.x, v.x), std::max(box.max.y, v.y), std::max(box.max.z, v.z)};
  }
  return box;
}

}  // namespace mesh
