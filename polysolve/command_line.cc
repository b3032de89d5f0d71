#include "polysolve/command_line.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace polysolve {

namespace {

Command UsageError(const std::string& what) {
  Command command;
  command.kind = CommandKind::UsageError;
  command.error = "polysolve: " + what + " (" + UsageLine + ")";
  return command;
}

// A whole number from low to high, all of the text.
bool ReadCount(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

Command ParseCommandLine(int argc, const char* const* argv) {
  Command command;
  Options& options = command.options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (!options.file) {
        options.file = argv[i];
      } else if (!options.region) {
        options.region = argv[i];
      } else {
        return UsageError("too many files: " + std::string(arg));
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string_view name = arg, value;
    bool hasValue = false;
    if (size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    if (name == "--help" || name == "-h") {
      command.kind = CommandKind::Help;
      return command;
    }
    if (name == "--version") {
      command.kind = CommandKind::Version;
      return command;
    }
    if (name == "--one-sided" && !hasValue) {
      options.oneSided = true;
      continue;
    }
    if (name == "--print" || name == "--jobs") {
      if (!hasValue) {
        if (i + 1 >= argc) return UsageError(std::string(name) + " needs a value");
        value = argv[++i];
      }
      int64_t number = 0;
      if (name == "--print") {
        if (!ReadCount(value, 0, INT64_MAX, number)) {
          return UsageError("--print needs a whole number of 0 or more, not '" +
                            std::string(value) + "'");
        }
        options.print = number;
      } else {
        if (!ReadCount(value, 1, MaxJobs, number)) {
          return UsageError("--jobs needs a whole number from 1 to " + std::to_string(MaxJobs) +
                            ", not '" + std::string(value) + "'");
        }
        options.jobs = static_cast<int32_t>(number);
      }
      continue;
    }
    return UsageError("unknown option " + std::string(arg));
  }
  if (!options.file) return UsageError("no input file");
  return command;
}

std::string HelpText() {
  return std::string(UsageLine) +
         "\n"
         "\n"
         "Counts the distinct ways in which the pieces of FILE's drawing fill a region: by\n"
         "default all the drawing's own piece cells, or the non-empty cells of REGION's\n"
         "drawing. Pieces may be turned and, unless --one-sided, turned over. Solutions that\n"
         "a symmetry of the region maps onto each other, or that differ only by exchanging\n"
         "pieces of the same shape, count once.\n"
         "\n"
         "  --one-sided  pieces may only be turned, not turned over\n"
         "  --print N    also write the first N solutions, each as a drawing block\n"
         "  --jobs N     search on N threads (default: one per core)\n"
         "  --help       show this text\n"
         "  --version    show the version\n"
         "\n"
         "The first line of output is the count, \"N solutions\"; the second says more.\n"
         "Exit status: 0 when the count is complete, 1 on a fault in an input file,\n"
         "2 on a usage error, 130 when interrupted (the count so far is marked partial).\n";
}

}  // namespace polysolve
