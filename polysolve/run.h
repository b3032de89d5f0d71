// The whole run of polysolve, from its command line to its exit status.
#pragma once

namespace polysolve {

// The whole run of polysolve ARGUMENTS (argv[0] the program's name). Returns the exit status,
// or ends the run itself (Fail) with status 1 on a fault in an input file.
[[nodiscard]] int RunPolysolve(int argc, char** argv);

}  // namespace polysolve
