// polymesh: print files (3MF, STL) of the puzzle's solids, straight from the generators'
// input files.
#pragma once

#include <variant>

#include "cli/progress_line.h"
#include "mesh/label_font.h"
#include "mesh/plate_layout.h"
#include "mesh/print_file.h"
#include "polymesh/command_line.h"

namespace polymesh {

// The solids that the options ask for, named, in the model's coordinates, each made when it
// is asked for. Input faults end the run with the generators' own messages.
// The label font that the options ask for; ends the run when its file cannot be read.
mesh::LabelFont LabelFontOf(const PolymeshOptions& options);

mesh::SolidList ModelSolids(const PolymeshOptions& options);

// The same solids laid out on the bed as the options say, or left where the model has them
// with --assembled, showing on the progress line how far the writer has come. Ends the run
// with a message when they do not fit, after keeping the bed they need in *needed if given.
mesh::SolidList PrintSolids(const PolymeshOptions& options, cli::ProgressLine& progress,
                            mesh::Bed* needed = nullptr);

// The start of a run of polymesh ARGUMENTS (argv[0] the program's name): the options of its
// work, or the status to end with after answering --help, --version or a usage error. With
// options, messages go to standard error from here on, each ending its line.
std::variant<PolymeshOptions, int> StartRun(int argc, char** argv);

// The whole run of polymesh ARGUMENTS (argv[0] the program's name). Returns the exit status:
// 0 after writing the print file or answering --help or --version, 2 after a usage error, 1
// when standard output cannot be written; ends the run itself (Fail) with status 1 on a fault
// in an input file or in writing the print file. Every message is one line on standard error.
[[nodiscard]] int RunPolymesh(int argc, char** argv);

}  // namespace polymesh
