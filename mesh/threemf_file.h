// 3MF: one mesh object a mesh, named, in millimetres, with one build item each.
#pragma once

#include <string>
#include <vector>

#include "mesh/mesh.h"

// Writes the file at path; returns an empty string, or what went wrong.
std::string Write3mf(const std::string& path, const std::vector<NamedMesh>& meshes);
