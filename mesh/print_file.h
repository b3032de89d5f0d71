// A print file, STL or 3MF by its name's extension, written whole or not at all.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "mesh/mesh.h"

namespace mesh {

enum class PrintFormat { Stl, ThreeMf };

// The largest distance from the origin, in mm, of any point that a print file holds, and so
// also the largest print bed: 10 m, beyond every printer, where a float (which STL stores, and
// which 3MF's coordinates are written from) still has steps of a micrometre.
inline constexpr double MaxPrintCoordinate = 10000;

// The format that a file name's extension asks for (".stl" or ".3mf", in any case).
std::optional<PrintFormat> PrintFormatOf(std::string_view path);

// The solids of a print file, made one at a time as the writer gets to them, so that a set of
// thousands of pieces is never held whole.
struct SolidList {
  size_t count = 0;
  std::function<NamedMesh(size_t)> make;
};

// Whether every vertex of the solid is finite and within MaxPrintCoordinate of the origin;
// otherwise what is wrong, for the writers to report.
std::string CoordinateFault(const NamedMesh& solid);

// Writes the solids into a new file beside path, then renames it over path, so that a
// failure, a file-size limit, SIGINT or SIGTERM leaves neither half a file nor a damaged old
// one (fileio/replace_file.h). Returns an empty string, or "PATH cannot be written: WHY".
std::string WritePrintFile(const std::string& path, PrintFormat format, const SolidList& solids);

}  // namespace mesh
