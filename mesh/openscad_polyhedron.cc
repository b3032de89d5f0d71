/*
 * Prints the mesh as one statement straight to the output, the points first and then the faces,
 * whose numbers index those points by position.
 */
#include "mesh/openscad_polyhedron.h"

#include <cstdio>
#include <cstdlib>

#include "textscan/output.h"

namespace mesh {

namespace {

// The fewest significant digits that read back as the value (17 always do).
void WriteShortest(double value) {
  char text[32];
  int length = 0;
  // %g drops trailing zeros, so 0.5 is done at six digits, while 1.0 / 3 goes on to sixteen.
  for (int digits = 6; digits <= 17; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  WriteText({text, static_cast<size_t>(length)});
}

}  // namespace

void WriteOpenScadPolyhedron(const Mesh& mesh) {
  WriteText("polyhedron(points=[");
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3& v = mesh.vertices[i];
    WriteText(i == 0 ? "[" : ",[");
    WriteShortest(v.x);
    WriteChar(',');
    WriteShortest(v.y);
    WriteChar(',');
    WriteShortest(v.z);
    WriteChar(']');
  }
  WriteText("],\n  faces=[");
  for (size_t i = 0; i < mesh.triangles.size(); ++i) {
    const Triangle& t = mesh.triangles[i];
    WriteText(i == 0 ? "[" : ",[");
    WriteInt(t[0]);
    WriteChar(',');
    // Swapping the last two corners reverses the winding: a triangle 0, 1, 2 goes out as 0,2,1.
    WriteInt(t[2]);
    WriteChar(',');
    WriteInt(t[1]);
    WriteChar(']');
  }
  WriteText("]);\n");
}

}  // namespace mesh
