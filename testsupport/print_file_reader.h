// Test support: print files read back, to check what a writer or a program put in them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mesh/mesh.h"

namespace testsupport {

struct ThreeMfContent {
  std::string unit;                     // "millimeter", "inch", ...
  std::vector<mesh::NamedMesh> meshes;  // the mesh objects, in file order
  int buildItems = 0;
};

// Reads a 3MF file with lib3mf; throws std::runtime_error when it cannot.
ThreeMfContent Read3mf(const std::string& path);

// The entries of a zip archive, its names in the central directory's order with their
// contents, read with libzip, which checks each entry's CRC; throws std::runtime_error when it
// cannot.
std::vector<std::pair<std::string, std::string>> ReadZipEntries(const std::string& path);

// The model part of a 3MF file: the text of its 3D/3dmodel.model entry.
std::string Read3mfModelText(const std::string& path);

// Reads a binary STL file as one mesh, corners with identical coordinates joined into one
// vertex; throws std::runtime_error when it cannot.
mesh::Mesh ReadBinaryStl(const std::string& path);

}  // namespace testsupport
