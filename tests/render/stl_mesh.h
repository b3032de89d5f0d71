// Triangle meshes read from STL files, and the checks that tell a printable solid from a
// broken one: closed, consistently oriented, the expected number of parts and volume.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Point3 = std::array<double, 3>;

struct StlMesh {
  // Distinct points: corners of facets with identical coordinates are one point.
  std::vector<Point3> points;
  // Each facet as three indexes into points, in the order the file lists its corners.
  std::vector<std::array<int32_t, 3>> facets;
  // Facets dropped because two of their corners are the same point (zero area).
  int64_t degenerateFacets = 0;
};

// Reads an ASCII or a binary STL file. On failure returns false and says why in error.
bool ParseStl(std::string_view bytes, StlMesh& mesh, std::string& error);
bool ReadStlFile(const std::string& path, StlMesh& mesh, std::string& error);

struct StlReport {
  // Undirected edges that do not belong to exactly two facets (holes, or edges where more
  // than two facets meet).
  int64_t badEdges = 0;
  // Edges along which both their facets run the same way (a directed edge that occurs
  // twice): one of the two faces the wrong side.
  int64_t misorientedEdges = 0;
  // Groups of facets joined through shared edges.
  int32_t parts = 0;
  // Enclosed volume; positive when every facet lists its corners counter-clockwise seen
  // from outside (outward normals).
  double volume = 0;
  // A few of the faulty edges, as text, to show where the mesh is broken.
  std::vector<std::string> examples;
};

StlReport CheckStlMesh(const StlMesh& mesh);
