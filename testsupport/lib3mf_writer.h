// Test support: 3MF files written through lib3mf's own model and writer, as polymesh wrote
// them before it had a writer of its own; the reference that its files are held against.
#pragma once

#include <string>

#include "mesh/print_file.h"

namespace testsupport {

// Writes the solids to fd as lib3mf writes them: one named mesh object and build item a
// solid, in millimetres, with the identifiers that mesh::Write3mf gives them. Returns an empty
// string, or what went wrong.
std::string Write3mfWithLib3mf(int fd, const mesh::SolidList& solids);

}  // namespace testsupport
