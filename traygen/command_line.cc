/*
 * Sorts the command line into a usage error, a request or a file name, and holds the help text.
 */
#include "traygen/command_line.h"

#include <string>
#include <string_view>

#include "textscan/run_end.h"

namespace traygen {

const char* const TraygenHelp =
    "usage: traygen file.txt\n"
    "\n"
    "Writes an OpenSCAD model of a tray for the pieces of a piecegen input file to standard\n"
    "output: a cavity in the shape of all the drawing's piece cells, TrayGap clear of them,\n"
    "with its floor at PolyminoZBottom, walls around it and finger notches in them. Besides\n"
    "the settings of piecegen the file must define TrayWall, TrayFloor, TrayDepth and TrayGap.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  // argc counts the program name, so 2 means one argument; --help followed by a file is therefore
  // a usage error.
  if (argc != 2) {
    return cli::UsageError{"usage: " + std::string(ProgramName(argc, argv, "traygen")) +
                           " file.txt"};
  }
  const std::string_view argument = argv[1];
  if (argument == "--help" || argument == "-h") return cli::Request::Help;
  if (argument == "--version") return cli::Request::Version;
  // Any other text, even with a leading dash, is taken as the file. The pointer is kept, not a
  // copy.
  return TraygenOptions{argv[1]};
}

}  // namespace traygen
