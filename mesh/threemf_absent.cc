// The 3MF writer of a build without lib3mf (the browser's): every 3MF file is refused.
#include "mesh/threemf_file.h"

namespace mesh {

std::string Write3mf(int, const SolidList&) {
  return "this build writes no 3MF files (it has no lib3mf); write an STL file instead";
}

}  // namespace mesh
