// polymesh: print files (3MF, STL) of the puzzle's solids, straight from the generators'
// input files.
#pragma once

#include <string>
#include <vector>

#include "mesh/mesh.h"
#include "polymesh/command_line.h"

// The solids that the options ask for, named, in the model's coordinates. Input faults end
// the run with the generators' own messages.
std::vector<NamedMesh> BuildSolids(const PolymeshOptions& options);

// The whole run: ends with status 0 after writing the print file, 2 after a usage error, 1
// after an input or write fault, always with one line on standard error.
[[noreturn]] void RunPolymesh(int argc, char** argv);
