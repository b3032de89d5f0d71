#include "mesh/stl_file.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "fileio/full_write.h"

namespace mesh {

namespace {

constexpr size_t HeaderSize = 84;
// Twelve 4-byte floats, the normal and three corners, then 2 attribute bytes: 48 + 2.
constexpr size_t TriangleSize = 50;

// Bytes gathered for the file and written out a megabyte at a time.
class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) { buffer_.reserve(Capacity); }
  char* Take(size_t size) {
    if (buffer_.size() + size > Capacity) Drain();
    buffer_.resize(buffer_.size() + size);
    return buffer_.data() + buffer_.size() - size;
  }
  void Drain() {
    if (failure_.empty()) {
      if (const int error = fileio::WriteFully(fd_, buffer_.data(), buffer_.size())) {
        failure_ = std::strerror(error);
      }
    }
    buffer_.clear();
  }
  const std::string& failure() const { return failure_; }

 private:
  static constexpr size_t Capacity = 1 << 20;
  int fd_;
  std::vector<char> buffer_;
  std::string failure_;
};

char* PutFloats(char* out, Vec3 v) {
  const float f[3] = {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
  std::memcpy(out, f, sizeof f);
  return out + sizeof f;
}

// The facet normal n made a unit vector, each component within 1e-9 of 0 written as exactly 0.
// The corners' last bits come from sin and cos, which differ between C libraries: a component
// that is 0 on the exact surface comes out as -4.4e-16 in one build and 0 in the other, and
// would change the file's bytes. No facet of a print's size has a true component that small.
Vec3 UnitNormal(Vec3 n) {
  constexpr double Zero = 1e-9;
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (length > 0) n = (1 / length) * n;
  for (double* c : {&n.x, &n.y, &n.z}) {
    if (std::fabs(*c) < Zero) *c = 0;
  }
  return n;
}

}  // namespace

std::string WriteStl(int fd, const SolidList& solids) {
  Writer writer(fd);
  char* header = writer.Take(HeaderSize);
  std::memset(header, 0, HeaderSize);
  std::memcpy(header, "binary STL", 10);
  uint32_t count = 0;
  for (size_t i = 0; i < solids.count && writer.failure().empty(); ++i) {
    const NamedMesh solid = solids.make(i);
    if (std::string fault = CoordinateFault(solid); !fault.empty()) return fault;
    const Mesh& mesh = solid.mesh;
    const std::vector<Vec3>& v = mesh.vertices;
    for (const Triangle& t : mesh.triangles) {
      const Vec3 u = v[t[1]] - v[t[0]], w = v[t[2]] - v[t[0]];
      Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
      char* out = writer.Take(TriangleSize);
      out = PutFloats(out, UnitNormal(n));
      out = PutFloats(out, v[t[0]]);
      out = PutFloats(out, v[t[1]]);
      out = PutFloats(out, v[t[2]]);
      std::memset(out, 0, 2);  // no attributes
    }
    count += static_cast<uint32_t>(mesh.triangles.size());
  }
  writer.Drain();
  if (!writer.failure().empty()) return writer.failure();
  // The count is known only now: put it into the header, little-endian as on every machine
  // this builds for.
  if (pwrite(fd, &count, sizeof count, 80) != sizeof count) return std::strerror(errno);
  return "";
}

}  // namespace mesh
