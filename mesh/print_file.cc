/*
 * Picks a format from the file name and runs its writer on the descriptor that ReplaceFile passes
 * in; WriteStl puts each solid through CoordinateFault before narrowing its coordinates to float.
 */
#include "mesh/print_file.h"

#include <cmath>

#include "fileio/full_write.h"
#include "fileio/replace_file.h"
#include "mesh/stl_file.h"
#include "mesh/threemf_file.h"

namespace mesh {

namespace {

// Only `text` is folded, and only A to Z, so `end` must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    char c = text[text.size() - end.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<PrintFormat> PrintFormatOf(std::string_view path) {
  if (EndsWithNoCase(path, ".stl")) return PrintFormat::Stl;
  if (EndsWithNoCase(path, ".3mf")) return PrintFormat::ThreeMf;
  return std::nullopt;
}

std::string CoordinateFault(const NamedMesh& solid) {
  for (const Vec3& v : solid.mesh.vertices) {
    for (double c : {v.x, v.y, v.z}) {
      // Negated so that NaN, which fails every comparison, counts as a fault too; exactly 10000
      // passes.
      if (!(std::fabs(c) <= MaxPrintCoordinate)) {
        return "the solid " + solid.name + " reaches beyond " +
               std::to_string(static_cast<int>(MaxPrintCoordinate)) +
               " mm from the origin, more than a print file holds";
      }
    }
  }
  return "";
}

std::string WritePrintFile(const std::string& path, PrintFormat format, const SolidList& solids) {
  return fileio::ReplaceFile(path, [&](int fd) {
    if (format == PrintFormat::Stl) return WriteStl(fd, solids);
    // Write3mf gets a byte sink instead of the descriptor; the sink hands back WriteFully's error
    // number, 0 on success.
    return Write3mf(
        [fd](const void* data, size_t size) { return fileio::WriteFully(fd, data, size); }, solids);
  });
}

}  // namespace mesh
