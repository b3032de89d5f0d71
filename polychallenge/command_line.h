// The command line of polychallenge.
#pragma once

#include <cstdint>
#include <string>

#include "cli/command_line.h"

namespace polychallenge {

inline constexpr const char* UsageLine =
    "usage: polychallenge FILE [REGION] [--count N] [--levels L] [--one-sided] [--seed S] "
    "[--jobs N] [--time-limit SECONDS] [--cards OUT.svg|OUT.pdf [--scale S] [--paper a4|letter]] | "
    "polychallenge FILE --subsets H [--one-sided] [--count N] "
    "[--first] [--jobs N] [--time-limit SECONDS] [--cards OUT.svg|OUT.pdf ...]";

// The bounds of the options that take numbers, as their checks and usage errors read them.
struct OptionBounds {
  cli::Bounds count{1, 100000};
  cli::Bounds levels{1, 100};
  cli::Bounds jobs{1, 1024};
  cli::Bounds subsets{1, 99};  // the rectangles' height
  cli::Bounds scale{0, 10, true};
  cli::Bounds timeLimit{0, 1e9, true};  // seconds
};
inline constexpr OptionBounds Bounded;

struct Options {
  const char* file = nullptr;
  const char* region = nullptr;  // null: the pieces' own drawing
  bool oneSided = false;
  int32_t count = 24, levels = 4;
  uint64_t seed = 1;
  int32_t jobs = 0;      // 0: one per core
  double timeLimit = 0;  // seconds, 0 for none
  int32_t subsets = 0;   // --subsets H: the height of the rectangles; 0 for challenges
  bool countGiven = false;
  bool first = false;           // --first: each subset's count stops at its first solution
  const char* cards = nullptr;  // --cards OUT.svg or OUT.pdf
  double scale = 0;             // --scale: squares of PolyminoSquareSize times this; 0: 5 mm
  bool letter = false;          // --paper letter (A4 otherwise)
};

using ParsedCommandLine = cli::ParsedCommandLine<Options>;

// Options may stand anywhere among the files; "--" ends them. A value follows its option as
// the next argument or after "=". A usage error's line is "polychallenge: WHAT (USAGE LINE)".
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

std::string HelpText();

}  // namespace polychallenge
