/*
 * Turns the bytes of an STL file into an indexed mesh and measures how sound that mesh is. The
 * whole file is read into memory, its length decides between the binary and the ASCII parser, and
 * both hand their corners to one builder that gives equal points one index. The checks depend on
 * that merging: two facets count as neighbours only when they name the same pair of indexes.
 * Parsing stops at the first error and leaves in the mesh whatever was read up to there.
 */
#include "tests/render/stl_mesh.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <sstream>

namespace {

constexpr size_t MaxExamples = 5;

struct MeshBuilder {
  StlMesh& mesh;
  std::map<Point3, int32_t> index;

  int32_t PointIndex(Point3 p) {
    for (double& c : p) c += 0.0;  // -0 and 0 are the same coordinate
    // A known point keeps its first index; a new one gets the current size, which is its position
    // once it is pushed.
    auto [it, inserted] = index.try_emplace(p, static_cast<int32_t>(mesh.points.size()));
    if (inserted) mesh.points.push_back(p);
    return it->second;
  }

  void AddFacet(const Point3& a, const Point3& b, const Point3& c) {
    std::array<int32_t, 3> f = {PointIndex(a), PointIndex(b), PointIndex(c)};
    if (f[0] == f[1] || f[1] == f[2] || f[2] == f[0]) {
      // The corners were indexed before this test, so a dropped facet can leave points behind that
      // no facet uses.
      ++mesh.degenerateFacets;
      return;
    }
    mesh.facets.push_back(f);
  }
};

// Goes by length alone, since a binary header may also begin with "solid": 80 bytes of header, 4
// of count, 50 per facet, so 4 facets need exactly 284 bytes. The product is taken in 64 bits so
// that a large count cannot wrap round to a matching size.
bool IsBinary(std::string_view bytes) {
  if (bytes.size() < 84) return false;
  uint32_t count;
  std::memcpy(&count, bytes.data() + 80, 4);
  return bytes.size() == 84 + 50 * static_cast<uint64_t>(count);
}

// Reads without bounds checks, so IsBinary must have accepted the bytes first.
void ParseBinary(std::string_view bytes, MeshBuilder& builder) {
  uint32_t count;
  std::memcpy(&count, bytes.data() + 80, 4);
  for (uint32_t i = 0; i < count; ++i) {
    const char* record = bytes.data() + 84 + 50 * static_cast<size_t>(i);
    Point3 corner[3];
    for (int k = 0; k < 3; ++k) {
      for (int axis = 0; axis < 3; ++axis) {
        float value;
        // Skips the 12 bytes of the stored normal: corner 1, axis 2 lies at 12 + 12 + 8 = 32.
        // Copying avoids unaligned reads, as records start at any multiple of 50 past byte 84.
        std::memcpy(&value, record + 12 + 12 * k + 4 * axis, 4);
        corner[k][axis] = value;
      }
    }
    builder.AddFacet(corner[0], corner[1], corner[2]);
  }
}

// Works word by word, so line breaks and indentation do not matter, and words it does not know,
// such as the normal and "endfacet", are passed over.
bool ParseAscii(std::string_view bytes, MeshBuilder& builder, std::string& error) {
  std::istringstream in{std::string(bytes)};
  std::string word;
  in >> word;
  if (word != "solid") {
    error = "neither a binary STL nor an ASCII one starting with \"solid\"";
    return false;
  }
  std::vector<Point3> loop;
  bool inLoop = false;
  while (in >> word) {
    if (word == "outer") {
      inLoop = true;
      loop.clear();
    } else if (word == "vertex") {
      Point3 p;
      std::string text[3];
      in >> text[0] >> text[1] >> text[2];
      for (int axis = 0; axis < 3; ++axis) {
        const std::string& t = text[axis];
        // The end must be reached as well, or "1.5x" would pass as 1.5. A coordinate missing at
        // the end of the file is an empty text and fails here too.
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), p[axis]);
        if (ec != std::errc() || end != t.data() + t.size()) {
          error = "vertex coordinate '" + t + "' is not a number";
          return false;
        }
      }
      if (!inLoop) {
        error = "vertex outside an \"outer loop\"";
        return false;
      }
      loop.push_back(p);
    } else if (word == "endloop") {
      if (!inLoop || loop.size() != 3) {
        error = "a facet with " + std::to_string(loop.size()) + " corners instead of 3";
        return false;
      }
      builder.AddFacet(loop[0], loop[1], loop[2]);
      inLoop = false;
    }
  }
  if (inLoop) {
    error = "the file ends inside a facet";
    return false;
  }
  return true;
}

std::string PointText(const Point3& p) {
  std::ostringstream out;
  out << "(" << p[0] << ", " << p[1] << ", " << p[2] << ")";
  return out.str();
}

// Finds the representative of a facet's group, shortening the chain as it climbs so that later
// lookups are quick.
int32_t Root(std::vector<int32_t>& parent, int32_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

bool ParseStl(std::string_view bytes, StlMesh& mesh, std::string& error) {
  // Clears what an earlier parse left, as the builder only appends.
  mesh = StlMesh{};
  MeshBuilder builder{mesh, {}};
  if (IsBinary(bytes)) {
    ParseBinary(bytes, builder);
    return true;
  }
  return ParseAscii(bytes, builder, error);
}

bool ReadStlFile(const std::string& path, StlMesh& mesh, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseStl(bytes, mesh, error);
}

StlReport CheckStlMesh(const StlMesh& mesh) {
  StlReport report;
  // Every undirected edge, from its smaller point to its larger one, with the facets along
  // it and how many of them run that way and how many the other way.
  struct EdgeUse {
    int32_t forward = 0, backward = 0;
    std::vector<int32_t> facets;
  };
  std::map<std::pair<int32_t, int32_t>, EdgeUse> edges;
  for (size_t f = 0; f < mesh.facets.size(); ++f) {
    const auto& c = mesh.facets[f];
    for (int k = 0; k < 3; ++k) {
      int32_t a = c[k], b = c[(k + 1) % 3];
      EdgeUse& use = edges[{std::min(a, b), std::max(a, b)}];
      (a < b ? use.forward : use.backward) += 1;
      use.facets.push_back(static_cast<int32_t>(f));
    }
  }

  std::vector<int32_t> parent(mesh.facets.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (const auto& [edge, use] : edges) {
    std::string fault;
    // The count is tested first, so an edge is called misoriented only when it has exactly two
    // facets, running 2 and 0 or 0 and 2.
    if (use.forward + use.backward != 2) {
      report.badEdges += 1;
      fault = "shared by " + std::to_string(use.forward + use.backward) + " facets instead of 2";
    } else if (use.forward != 1) {
      report.misorientedEdges += 1;
      fault = "both facets run along it the same way";
    }
    if (!fault.empty() && report.examples.size() < MaxExamples) {
      report.examples.push_back("edge " + PointText(mesh.points[edge.first]) + " - " +
                                PointText(mesh.points[edge.second]) + ": " + fault);
    }
    // Faulty edges join their facets as well: two solids touching along one edge count as one
    // part.
    for (int32_t f : use.facets) parent[Root(parent, f)] = Root(parent, use.facets[0]);
  }
  for (size_t f = 0; f < parent.size(); ++f) {
    // Each group has exactly one facet that is its own root; a mesh without facets has 0 parts.
    if (Root(parent, static_cast<int32_t>(f)) == static_cast<int32_t>(f)) ++report.parts;
  }

  // Divergence theorem: the sum of the signed volumes of the tetrahedra from one reference
  // point to every facet. The reference point is a point of the mesh, which keeps the
  // products small for models far from the origin.
  if (!mesh.points.empty()) {
    const Point3& o = mesh.points[0];
    double sum = 0;
    for (const auto& c : mesh.facets) {
      Point3 p[3];
      for (int k = 0; k < 3; ++k) {
        for (int axis = 0; axis < 3; ++axis) p[k][axis] = mesh.points[c[k]][axis] - o[axis];
      }
      // The determinant is six times the tetrahedron's signed volume. For the unit tetrahedron
      // measured from its corner at the origin, three facets give 0 and the slanted one 1, hence
      // 1/6. The sum is independent of the reference point only for a closed, consistently
      // oriented mesh.
      sum += p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) -
             p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
             p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
    }
    report.volume = sum / 6;
  }
  return report;
}
