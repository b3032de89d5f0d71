// The text of polysolve's progress line while a search runs.
#pragma once

#include <string>

#include "polysolve/parallel_solve.h"

namespace polysolve {

// "N solutions so far, P% searched, S s": P the share of the search's parts done, rounded to
// a whole percent (100 for a search of no parts), S the seconds since the run began.
std::string ProgressText(const SolveProgress& progress, double seconds);

}  // namespace polysolve
