// 3MF: one mesh object a solid, named, in millimetres, with one build item each, written into
// its package while the solids are made (mesh/threemf_file.md).
#pragma once

#include <string>

#include "mesh/print_file.h"
#include "mesh/zip_writer.h"

namespace mesh {

// Writes the whole package to sink. The same solids give the same bytes: the identifiers that
// 3MF gives objects, build items and the build are made from the solids themselves. Returns an
// empty string, or what went wrong.
std::string Write3mf(const ByteSink& sink, const SolidList& solids);

}  // namespace mesh
