/*
 * Tests the STL parser and the mesh checks on small solids derived from one unit tetrahedron.
 * Facet lists are turned, cut, moved or joined, written out as STL bytes in memory, then parsed
 * and checked, so no files are needed. The solids go through both encodings against the same
 * expected figures, while the merging and refusal tests use ASCII text only.
 */
#include "tests/render/stl_mesh.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Facet = std::array<Point3, 3>;

// The unit tetrahedron, every facet counter-clockwise seen from outside.
const std::vector<Facet> Tetrahedron = {
    Facet{Point3{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
    Facet{Point3{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
    Facet{Point3{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    Facet{Point3{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
};

// The tetrahedron spans 0 to 1 in x, so a shift of 5 leaves the copy no point in common with it.
std::vector<Facet> Moved(std::vector<Facet> facets, double dx) {
  for (Facet& f : facets) {
    for (Point3& p : f) p[0] += dx;
  }
  return facets;
}

std::vector<Facet> Joined(std::vector<Facet> a, const std::vector<Facet>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Ascii(const std::vector<Facet>& facets) {
  std::string text = "solid test\n";
  for (const Facet& f : facets) {
    text += " facet normal 0 0 0\n  outer loop\n";
    for (const Point3& p : f) {
      char line[100];
      std::snprintf(line, sizeof line, "   vertex %g %g %g\n", p[0], p[1], p[2]);
      text += line;
    }
    text += "  endloop\n endfacet\n";
  }
  return text + "endsolid test\n";
}

std::string Binary(const std::vector<Facet>& facets) {
  std::string bytes(80, 's');  // a header that starts like an ASCII file must not mislead
  uint32_t count = static_cast<uint32_t>(facets.size());
  bytes.append(reinterpret_cast<const char*>(&count), 4);
  for (const Facet& f : facets) {
    // The first three floats are the normal and stay 0, which the parser ignores. With the nine
    // coordinates they make 48 bytes, and the two zero bytes after them complete the 50 of a
    // record.
    float values[12] = {};
    for (int k = 0; k < 3; ++k) {
      for (int axis = 0; axis < 3; ++axis)
        values[3 + 3 * k + axis] = static_cast<float>(f[k][axis]);
    }
    bytes.append(reinterpret_cast<const char*>(values), sizeof values);
    bytes.append(2, '\0');
  }
  return bytes;
}

// A failed parse is reported but does not stop the test: the checks then run on whatever was read.
StlReport Check(const std::string& bytes) {
  StlMesh mesh;
  std::string error;
  EXPECT_TRUE(ParseStl(bytes, mesh, error)) << error;
  return CheckStlMesh(mesh);
}

TEST(CheckStlMesh, Solids) {
  std::vector<Facet> turned = Tetrahedron;
  // Swapping two corners reverses all three edges of the facet, so each now runs the same way as
  // its neighbour's: 3 misoriented edges, none of them bad.
  std::swap(turned[3][1], turned[3][2]);
  std::vector<Facet> inside_out = Tetrahedron;
  // With every facet reversed, neighbours still run in opposite directions; only the sign of the
  // volume shows the fault.
  for (Facet& f : inside_out) std::swap(f[1], f[2]);
  // Two tetrahedra that meet along the edge from (0,0,0) to (0,0,1): four facets there.
  std::vector<Facet> mirrored = Tetrahedron;
  for (Facet& f : mirrored) {
    // Negating both x and y is a half turn about the z axis, not a reflection, so the facets still
    // face outward. Only the two points on that axis stay in place, which makes their edge the one
    // shared edge.
    for (Point3& p : f) p[0] = -p[0], p[1] = -p[1];
  }
  struct Case {
    const char* what;
    std::vector<Facet> facets;
    int64_t badEdges, misorientedEdges;
    int32_t parts;
    double volume;
  } cases[] = {
      {"sound", Tetrahedron, 0, 0, 1, 1.0 / 6},
      {"one facet turned", turned, 0, 3, 1, 0},
      {"one facet missing", {Tetrahedron.begin(), Tetrahedron.end() - 1}, 3, 0, 1, 0},
      {"inside out", inside_out, 0, 0, 1, -1.0 / 6},
      {"two apart", Joined(Tetrahedron, Moved(Tetrahedron, 5)), 0, 0, 2, 2.0 / 6},
      {"touching along an edge", Joined(Tetrahedron, mirrored), 1, 0, 1, 2.0 / 6},
  };
  for (const Case& c : cases) {
    for (const std::string& bytes : {Ascii(c.facets), Binary(c.facets)}) {
      StlReport report = Check(bytes);
      EXPECT_EQ(report.badEdges, c.badEdges) << c.what;
      EXPECT_EQ(report.misorientedEdges, c.misorientedEdges) << c.what;
      EXPECT_EQ(report.parts, c.parts) << c.what;
      // With a faulty edge the sum is no enclosed volume, so the table's figure is not compared:
      // the turned facet, for one, makes it -1/6.
      if (c.badEdges == 0 && c.misorientedEdges == 0) {
        EXPECT_NEAR(report.volume, c.volume, 1e-12) << c.what;
      }
      EXPECT_EQ(report.examples.empty(), c.badEdges + c.misorientedEdges == 0) << c.what;
    }
  }
}

TEST(ParseStl, MergesEqualCoordinatesAndDropsZeroAreaFacets) {
  std::string text = Ascii(Tetrahedron);
  // The same point written as -0 in one facet and 0 in the others.
  text.replace(text.find("vertex 0 0 0"), 12, "vertex -0 0 -0");
  // A facet whose corners are only two points.
  text.replace(text.find("endsolid"), 0,
               " facet normal 0 0 0\n  outer loop\n   vertex 1 0 0\n   vertex 1 0 0\n"
               "   vertex 0 1 0\n  endloop\n endfacet\n");
  StlMesh mesh;
  std::string error;
  ASSERT_TRUE(ParseStl(text, mesh, error)) << error;
  // Five facets went in, but the extra one names only points already known, so there are still 4
  // points.
  EXPECT_EQ(mesh.points.size(), 4u);
  EXPECT_EQ(mesh.facets.size(), 4u);
  EXPECT_EQ(mesh.degenerateFacets, 1);
  EXPECT_EQ(CheckStlMesh(mesh).badEdges, 0);
}

TEST(ParseStl, RefusesBrokenFiles) {
  // In turn: no first word, a wrong first word, a loop closed after two corners, a coordinate that
  // is no number, and an end inside a loop.
  const char* broken[] = {
      "",
      "not an stl\n",
      "solid x\n facet normal 0 0 0\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
      "  endloop\n endfacet\nendsolid x\n",
      "solid x\n facet normal 0 0 0\n  outer loop\n   vertex 0 0 zero\n",
      "solid x\n facet normal 0 0 0\n  outer loop\n   vertex 0 0 0\n",
  };
  for (const char* text : broken) {
    StlMesh mesh;
    std::string error;
    EXPECT_FALSE(ParseStl(text, mesh, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
