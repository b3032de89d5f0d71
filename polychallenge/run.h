// The whole run of polychallenge, from its command line to its exit status.
#pragma once

namespace polychallenge {

// The whole run of polychallenge ARGUMENTS (argv[0] the program's name). Returns the exit
// status, or ends the run itself (Fail) with status 1 on a fault in an input file.
[[nodiscard]] int RunPolychallenge(int argc, char** argv);

}  // namespace polychallenge
