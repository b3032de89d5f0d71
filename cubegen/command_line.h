// The command line of cubegen.
#pragma once

#include <string>

#include "cli/command_line.h"

namespace cubegen {

inline constexpr const char* UsageLine = "usage: cubegen FILE";

struct Options {
  std::string file;
};

using ParsedCommandLine = cli::ParsedCommandLine<Options>;

// One input file; --help and --version anywhere win. A usage error's line is
// "cubegen: WHAT (usage: cubegen FILE)".
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

extern const char* const CubegenHelp;

}  // namespace cubegen
