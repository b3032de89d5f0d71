// The command line of traygen: one input file, or --help or --version alone.
#pragma once

#include "cli/command_line.h"

namespace traygen {

struct TraygenOptions {
  const char* file = nullptr;  // the piecegen input with the tray's settings
};

using ParsedCommandLine = cli::ParsedCommandLine<TraygenOptions>;

// Reads the command line without side effects: exactly one argument, which is the file unless
// it is --help, -h or --version. Any other count is a usage error "usage: ARGV0 file.txt"
// (traygen where the program was started without a name).
ParsedCommandLine ParseCommandLine(int argc, char** argv);

// What traygen --help shows.
extern const char* const TraygenHelp;

}  // namespace traygen
