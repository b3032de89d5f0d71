// The tray generator: reads a piecegen input file with four more settings and writes an
// OpenSCAD model of a tray that holds all its pieces, standing where piecegen places them.
#pragma once

namespace traygen {

// What traygen --help shows.
extern const char* const TraygenHelp;

// The whole run: traygen FILE. Ends with status 0 after the model, with one message and
// status 1 for a fault in the file, or with the usage line on standard error and status 2.
[[noreturn]] void RunTraygen(int argc, char** argv);

}  // namespace traygen
