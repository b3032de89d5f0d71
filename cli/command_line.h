// The shape that the command lines of polymesh, polysolve and traygen share: each program
// reads its arguments with a parse of its own that has no side effects, into the options of
// its work, a request for its help or version, or the one line that says why the command line
// is wrong; what follows from a request or a usage error is then the same for all of them.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

// What a command line asks for instead of the program's work.
enum class Request { Help, Version };

// A command line that the program refuses.
struct UsageError {
  std::string line;  // as the program shows it on standard error, without its line end
};

// The range of an option that takes a number. The option's check and every text that names the
// range (its usage error, the help) read the same bounds, so that they cannot disagree.
struct Bounds {
  double low;
  double high;
  bool aboveLow = false;  // the low bound itself is refused

  bool Hold(double value) const { return (aboveLow ? value > low : value >= low) && value <= high; }
  // "from 3 to 100", or "above 0 and at most 10000".
  std::string Text() const;
};

// A bound as the messages show it: 10000, 0.5, 1000000000.
std::string NumberText(double value);

template <typename Options>
using ParsedCommandLine = std::variant<Options, Request, UsageError>;

// The options of a program that reads FILE [REGION] and options, and what each does.
struct OptionTable {
  std::span<const std::string_view> flags;   // options without a value, such as --one-sided
  std::span<const std::string_view> valued;  // options with a value, such as --jobs N
  std::function<void(std::string_view name)> setFlag;
  // Reads an option's value; returns what is wrong with it, or "".
  std::function<std::string(std::string_view name, std::string_view value)> readValue;
};

// The files and the options of argv (argv[0] the program's name), as polysolve and
// polychallenge take them: options may stand anywhere among the two files, and "--" ends them;
// a value follows its option as the next argument or after "=" (--jobs=4); --help (-h) and
// --version ask for those instead, winning over the arguments after them but not over a fault
// before. Gives nothing when all is read, the request, or what is wrong (without the program's
// name).
std::variant<std::monostate, Request, std::string> ReadArguments(int argc, const char* const* argv,
                                                                 const OptionTable& table,
                                                                 const char*& file,
                                                                 const char*& region);

// "PROGRAM VERSION": what --version shows, with the project's one version.
std::string VersionLine(std::string_view program);

// Writes the help text or the version line to standard output; returns 0, or 1 when standard
// output cannot be written (with one line on standard error).
int AnswerRequest(Request request, std::string_view program, std::string_view help);

// Writes the usage error's line to standard error; returns 2.
int AnswerUsageError(const UsageError& error);

// Answers a request or a usage error as above and returns the status to end the run with;
// returns nothing when the command line holds options for the program's work.
template <typename Options>
std::optional<int> Answer(const ParsedCommandLine<Options>& parsed, std::string_view program,
                          std::string_view help) {
  if (const auto* request = std::get_if<Request>(&parsed)) {
    return AnswerRequest(*request, program, help);
  }
  if (const auto* error = std::get_if<UsageError>(&parsed)) return AnswerUsageError(*error);
  return std::nullopt;
}

}  // namespace cli
