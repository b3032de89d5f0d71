// A mesh as an OpenSCAD polyhedron statement, written to the output.
#pragma once

#include "mesh/mesh.h"

namespace mesh {

// Writes "polyhedron(points=[...], faces=[...]);" and a line end: every vertex in the shortest
// decimal that reads back as the same double, and every triangle turned the way OpenSCAD
// wants its faces, clockwise seen from outside.
void WriteOpenScadPolyhedron(const Mesh& mesh);

}  // namespace mesh
