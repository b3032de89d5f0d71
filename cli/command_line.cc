/*
 * Turns argv into calls on an option table and two file pointers, and answers the runs that do no
 * work. ReadArguments makes one pass from left to right and stops at the first request or fault,
 * so flags, values and files met before it have already been handed over. Its fault texts leave
 * the program's name to the caller.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cstdio>

#include "puzzle_version.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace cli {

std::string NumberText(double value) {
  // Fifteen significant digits print every bound the programs have without an exponent.
  char text[32];
  // %g drops trailing zeros, so 0.5 stays "0.5" and 1e9 becomes "1000000000".
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string Bounds::Text() const {
  return aboveLow ? "above " + NumberText(low) + " and at most " + NumberText(high)
                  : "from " + NumberText(low) + " to " + NumberText(high);
}

std::string VersionLine(std::string_view program) {
  return std::string(program) + " " + PUZZLE_VERSION;
}

int AnswerRequest(Request request, std::string_view program, std::string_view help) {
  if (request == Request::Help) {
    WriteText(help);
  } else {
    WriteText(VersionLine(program) + "\n");
  }
  return FinishedStatus(0);
}

std::variant<std::monostate, Request, std::string> ReadArguments(int argc, const char* const* argv,
                                                                 const OptionTable& table,
                                                                 const char*& file,
                                                                 const char*& region) {
  const auto listed = [](std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Both pointers must come in null, since null marks a free place; they are set to point into
    // argv. A lone "-" counts as a file, and after "--" so does "--jobs".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (!file) {
        file = argv[i];
      } else if (!region) {
        region = argv[i];
      } else {
        return "too many files: " + std::string(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string_view name = arg, value;
    bool hasValue = false;
    // Only the first '=' splits: "--a=b=c" has the value "b=c". "--jobs=" has an empty value but
    // still sets hasValue, so it does not take the next argument.
    if (size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      hasValue = true;
    }
    if (name == "--help" || name == "-h") return Request::Help;
    if (name == "--version") return Request::Version;
    if (listed(table.flags, name) && !hasValue) {
      table.setFlag(name);
      continue;
    }
    if (listed(table.valued, name)) {
      if (!hasValue) {
        if (i + 1 >= argc) return std::string(name) + " needs a value";
        // Taken whatever it looks like, even with a leading '-'; the increment keeps the loop from
        // reading it again as an argument.
        value = argv[++i];
      }
      std::string fault = table.readValue(name, value);
      if (!fault.empty()) return fault;
      continue;
    }
    return "unknown option " + std::string(arg);
  }
  return std::monostate{};
}

int AnswerUsageError(const UsageError& error) {
  std::fprintf(stderr, "%s\n", error.line.c_str());
  return 2;
}

}  // namespace cli
