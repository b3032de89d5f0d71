// The command line of polysolve.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace polysolve {

inline constexpr const char* UsageLine =
    "usage: polysolve FILE [REGION] [--one-sided] [--print N | --first N] [--jobs N] "
    "[--write PATTERN] [--time-limit SECONDS] [--part K/N]";

// The bounds of the options that take numbers, as their checks and usage errors read them.
struct OptionBounds {
  cli::Bounds jobs{1, 1024};
  cli::Bounds timeLimit{0, 1e9, true};  // seconds
  cli::Bounds partCount{1, 65536};      // N of --part K/N, and K from 1 to N
};
inline constexpr OptionBounds Bounded;

struct Options {
  const char* file = nullptr;
  const char* region = nullptr;  // null: the pieces' own drawing
  bool oneSided = false;
  int64_t print = 0;            // solutions to print, the first in search order
  bool first = false;           // --first: stop once they are printed
  const char* write = nullptr;  // the pattern of the solution files' names, with one %d
  int32_t jobs = 0;             // 0: one per core
  double timeLimit = 0;         // seconds, 0 for none
  int32_t part = 1, partCount = 1;
};

using ParsedCommandLine = cli::ParsedCommandLine<Options>;

// Options may stand anywhere among the files; "--" ends them. A value follows its option as
// the next argument or after "=" (--jobs=4).
// A usage error's line is "polysolve: WHAT (USAGE LINE)"; --help or --version wins over the
// arguments after it, not over a usage error before it.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The name of solution file `number` (from 1) of a --write pattern: %d the number, %% a %.
std::string SolutionFileName(std::string_view pattern, int64_t number);

// The text of --help.
std::string HelpText();

}  // namespace polysolve
