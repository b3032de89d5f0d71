#include "mesh/stl_file.h"

#include <cmath>
#include <cstring>

namespace {

void PutFloats(char*& out, Vec3 v) {
  const float f[3] = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
  std::memcpy(out, f, sizeof f);
  out += sizeof f;
}

}  // namespace

std::string EncodeStl(const std::vector<NamedMesh>& meshes) {
  size_t count = 0;
  for (const NamedMesh& named : meshes) count += named.mesh.triangles.size();
  std::string bytes(84 + 50 * count, '\0');
  const char header[] = "binary STL";
  std::memcpy(bytes.data(), header, sizeof header - 1);
  const auto count32 = static_cast<uint32_t>(count);
  std::memcpy(bytes.data() + 80, &count32, 4);  // little-endian on every machine we build for
  char* out = bytes.data() + 84;
  for (const NamedMesh& named : meshes) {
    const std::vector<Vec3>& v = named.mesh.vertices;
    for (const Triangle& t : named.mesh.triangles) {
      const Vec3 u = v[t[1]] - v[t[0]], w = v[t[2]] - v[t[0]];
      Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
      const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      if (length > 0) n = (1 / length) * n;
      PutFloats(out, n);
      PutFloats(out, v[t[0]]);
      PutFloats(out, v[t[1]]);
      PutFloats(out, v[t[2]]);
      out += 2;  // no attributes
    }
  }
  return bytes;
}
