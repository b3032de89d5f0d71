// The whole run of polysolve, from its command line to its exit status.
#pragma once

namespace polysolve {

// Returns the exit status, or ends the run itself (Fail) on a fault in an input file.
int RunPolysolve(int argc, char** argv);

}  // namespace polysolve
