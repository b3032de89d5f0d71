// The tray generator: reads a piecegen input file with four more settings and writes an
// OpenSCAD model of a tray that holds all its pieces, standing where piecegen places them.
#pragma once

namespace traygen {

// The whole run of traygen FILE (argv[0] the program's name). Returns the exit status: 0
// after the model or the answer to --help or --version, 2 after a usage error, 1 when
// standard output cannot be written; ends the run itself (Fail) with one message and status
// 1 on a fault in the file.
[[nodiscard]] int RunTraygen(int argc, char** argv);

}  // namespace traygen
