// A print file, STL or 3MF by its name's extension, written whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/mesh.h"

enum class PrintFormat { Stl, ThreeMf };

// The format that a file name's extension asks for (".stl" or ".3mf", in any case).
std::optional<PrintFormat> PrintFormatOf(std::string_view path);

// Writes the meshes into a new file beside path, then renames it over path, so that a
// failure leaves neither half a file nor a damaged old one. Returns an empty string, or what
// went wrong.
std::string WritePrintFile(const std::string& path, PrintFormat format,
                           const std::vector<NamedMesh>& meshes);
