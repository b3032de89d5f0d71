// Binary STL: every triangle of every solid in one file, with its facet normal.
#pragma once

#include <string>

#include "mesh/print_file.h"

namespace mesh {

// Writes the whole file to fd, a new file open for writing at its start: an 80-byte header,
// the triangle count, and 50 bytes a triangle. Returns an empty string, or what went wrong.
std::string WriteStl(int fd, const SolidList& solids);

}  // namespace mesh
