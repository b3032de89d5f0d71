// 3MF: one mesh object a mesh, named, in millimetres, with one build item each.
#pragma once

#include <string>

#include "mesh/print_file.h"

namespace mesh {

// Writes the file at path; returns an empty string, or what went wrong.
std::string Write3mf(const std::string& path, const SolidList& solids);

}  // namespace mesh
