// 3MF: one mesh object a mesh, named, in millimetres, with one build item each.
#pragma once

#include <string>

#include "mesh/print_file.h"

namespace mesh {

// Writes the whole file to fd, a new file open for writing at its start. The same solids give
// the same bytes: the identifiers that 3MF gives objects, build items and the build are made
// from the solids themselves. Returns an empty string, or what went wrong.
std::string Write3mf(int fd, const SolidList& solids);

}  // namespace mesh
