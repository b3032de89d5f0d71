// polymesh with its 3MF file written by lib3mf, as polymesh wrote it before it had a writer
// of its own: the reference of tests/threemf_against_lib3mf.sh.
//
//   threemf_reference COMMAND FILE... -o OUT.3mf [OPTION...]   (polymesh's arguments)
#include <cstdio>
#include <string>
#include <variant>

#include "cli/progress_line.h"
#include "fileio/replace_file.h"
#include "polymesh/polymesh.h"
#include "testsupport/lib3mf_writer.h"

int main(int argc, char** argv) {
  std::variant<polymesh::PolymeshOptions, int> start = polymesh::StartRun(argc, argv);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const polymesh::PolymeshOptions& options = std::get<polymesh::PolymeshOptions>(start);
  cli::ProgressLine progress;
  const mesh::SolidList solids = polymesh::PrintSolids(options, progress);
  const std::string failure = fileio::ReplaceFile(
      options.output, [&](int fd) { return testsupport::Write3mfWithLib3mf(fd, solids); });
  if (failure.empty()) return 0;
  std::fprintf(stderr, "error: %s\n", failure.c_str());
  return 1;
}
