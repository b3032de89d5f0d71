// A program's whole run inside a fuzz target: its input files written from the fuzz input,
// then its Run function called as the program would be started.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"

// Writes bytes to the file of this name in the process's own scratch folder (removed when
// the process exits) and returns its path.
std::string WriteScratchFile(const char* name, std::span<const uint8_t> bytes);

// How a run of the program must end, beyond status 0 or 1.
enum class FailureOutput {
  AfterModelText,  // a message may follow lines of the model already written
  MessageOnly,     // the message is all the run writes
};

// Calls run with these arguments (the program's name first), with the library's results in
// the state of a fresh process and the output captured. Checks that the run ended as every
// run must: a model ending in a line end and status 0, or a message and status 1.
CallEnd RunProgram(void (*run)(int, char**), const std::vector<std::string>& args,
                   FailureOutput failure);
// The same for a program whose Run function returns the status to end with once its work is
// done (and still ends the run itself on a fault).
CallEnd RunProgram(int (*run)(int, char**), const std::vector<std::string>& args,
                   FailureOutput failure);
