/*
 * Reads the command line in two passes over argv: the first looks only for a request, the second
 * takes the file and reports the first fault. Nothing outside the returned value is changed.
 */
#include "cubegen/command_line.h"

#include <string_view>

namespace cubegen {

const char* const CubegenHelp =
    "usage: cubegen FILE\n"
    "\n"
    "Writes to standard output an OpenSCAD model of the pieces of a polycube FILE (its\n"
    "settings hold PolycubeLayers=N, followed by N drawing blocks, the bottom layer first):\n"
    "one polyhedron a piece, in the form its PolyminoType gives it, standing where the\n"
    "drawing puts it. These are the very solids that polymesh cubes FILE --assembled writes.\n"
    "\n"
    "options:\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

namespace {

cli::UsageError UsageError(const std::string& what) {
  return {"cubegen: " + what + " (" + UsageLine + ")"};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  // Needs a pass of its own so that a request wins over a fault before it: "a b --help" gives
  // Help, not the error about two files.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return cli::Request::Help;
    if (arg == "--version") return cli::Request::Version;
  }
  Options options;
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" passes as a file name, while "--" is refused like an unknown option.
    if (arg.size() >= 2 && arg[0] == '-') return UsageError("unknown option " + std::string(arg));
    // The flag, not an empty options.file, marks the file as given, so an empty argument counts
    // too.
    if (haveFile) return UsageError("one input file, not two: " + std::string(arg));
    options.file = arg;
    haveFile = true;
  }
  if (!haveFile) return UsageError("no input file");
  return options;
}

}  // namespace cubegen
