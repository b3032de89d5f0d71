// cubegen: an OpenSCAD model of the pieces of a polycube file, written from the mesh builders
// that polymesh uses.
#pragma once

namespace cubegen {

// The whole run of cubegen ARGUMENTS (argv[0] the program's name). Returns the exit status:
// 0 after writing the model or answering --help or --version, 2 after a usage error, 1 when
// standard output cannot be written; a fault in the input file ends the run (Fail) with its
// message, as piecegen's, on standard output and status 1, before any of the model.
[[nodiscard]] int RunCubegen(int argc, char** argv);

}  // namespace cubegen
