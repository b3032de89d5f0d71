// polymesh: print files (3MF, STL) of the puzzle's solids, straight from the generators'
// input files.
#pragma once

#include "mesh/print_file.h"
#include "polymesh/command_line.h"
#include "polymesh/progress_line.h"

namespace polymesh {

// The solids that the options ask for, named, in the model's coordinates, each made when it
// is asked for. Input faults end the run with the generators' own messages.
mesh::SolidList ModelSolids(const PolymeshOptions& options);

// The same solids laid out on the bed as the options say, or left where the model has them
// with --assembled, showing on the progress line how far the writer has come. Ends the run
// with a message when they do not fit.
mesh::SolidList PrintSolids(const PolymeshOptions& options, ProgressLine& progress);

// The options of the command line (the program's name first). A usage error, --help and
// --version end the run as polymesh's own run ends it; otherwise messages go to standard error
// from here on, each ending its line.
PolymeshOptions OptionsOrEndRun(int argc, char** argv);

// The whole run: ends with status 0 after writing the print file, 2 after a usage error, 1
// after an input or write fault, always with one line on standard error.
[[noreturn]] void RunPolymesh(int argc, char** argv);

}  // namespace polymesh
