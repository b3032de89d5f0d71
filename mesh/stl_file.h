// Binary STL: every triangle of every mesh in one file, with its facet normal.
#pragma once

#include <string>
#include <vector>

#include "mesh/mesh.h"

// The whole file's bytes: an 80-byte header, the triangle count, and 50 bytes a triangle.
std::string EncodeStl(const std::vector<NamedMesh>& meshes);
