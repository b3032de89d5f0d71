/*
 * Turns the arguments into Options, a request or a usage error. ParseCommandLine hands
 * cli::ReadArguments a table of option names and callbacks; the callback for options with a value
 * goes to ReadValue, which converts the text with the small readers and stores it, or returns a
 * fault that UsageError wraps into the final line. Rules that join several options wait until the
 * whole line is read, so the order of the options does not matter to them. Checks, fault texts and
 * help text take their limits from the same Bounded.
 */
#include "polysolve/command_line.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "textscan/number_text.h"

namespace polysolve {

namespace {

cli::UsageError UsageError(const std::string& what) {
  return {"polysolve: " + what + " (" + UsageLine + ")"};
}

// A whole number from low to high, all of the text.
bool ReadCount(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  // from_chars stops without a fault at the first character that is no digit, so "2x" yields 2
  // with end at the x, and only the comparison of end refuses it. Empty text and numbers too large
  // for int64_t come back as a fault. A number out of bounds is still stored in value, so callers
  // must not use it after false.
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

// A whole number within the bounds, all of the text.
bool ReadCount(std::string_view text, const cli::Bounds& bounds, int64_t& value) {
  // Both ends count as allowed here; an open lower end like that of timeLimit is not looked at.
  return ReadCount(text, static_cast<int64_t>(bounds.low), static_cast<int64_t>(bounds.high),
                   value);
}

// A file name pattern: one %d, and %% for a % of its own.
bool ValidPattern(std::string_view pattern) {
  int numbers = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    if (i + 1 == pattern.size()) return false;
    // Steps over the character after the %, so "%%d" is an escaped % and a plain d and holds no
    // number, while "%%%d" holds one.
    char next = pattern[++i];
    if (next == 'd') {
      ++numbers;
    } else if (next != '%') {
      return false;
    }
  }
  return numbers == 1;
}

// A number of seconds within --time-limit's bounds, as digits with an optional fraction.
bool ReadSeconds(std::string_view text, double& seconds) {
  // Leaves out signs, exponents and words before ParseDecimal sees them: "-1", "1e3" and "inf" all
  // end here.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) {
    return false;
  }
  const std::optional<double> value = textscan::ParseDecimal(text);
  if (!value) return false;
  seconds = *value;
  return Bounded.timeLimit.Hold(seconds);
}

// K/N with 1 <= K <= N and N within --part's bounds.
bool ReadPart(std::string_view text, int32_t& part, int32_t& count) {
  // Splits at the first slash. In "1/2/3" the second half is "2/3", which ReadCount refuses
  // because it is not a number to its end.
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  int64_t k = 0, n = 0;
  if (!ReadCount(text.substr(0, slash), Bounded.partCount, k) ||
      !ReadCount(text.substr(slash + 1), Bounded.partCount, n) || k > n) {
    return false;
  }
  // Both numbers are at most 65536 by now, so the casts lose nothing. The results are written only
  // on success.
  part = static_cast<int32_t>(k);
  count = static_cast<int32_t>(n);
  return true;
}

// Reads the value of an option that has one into options; returns the fault, or "".
std::string ReadValue(std::string_view name, std::string_view value, Options& options,
                      bool& printGiven, bool& firstGiven) {
  // The quotes keep an empty value visible: "--print=" is reported as ''.
  std::string shown = "'" + std::string(value) + "'";
  int64_t number = 0;
  if (name == "--print" || name == "--first") {
    bool first = name == "--first";
    if (!ReadCount(value, first ? 1 : 0, INT64_MAX, number)) {
      return std::string(name) + " needs a whole number of " + (first ? "1" : "0") +
             " or more, not " + shown;
    }
    // Both options store their number in the same field, so the later one would overwrite the
    // earlier; the two given marks let ParseCommandLine refuse the pair.
    options.print = number;
    options.first = first;
    (first ? firstGiven : printGiven) = true;
  } else if (name == "--jobs") {
    if (!ReadCount(value, Bounded.jobs, number)) {
      return "--jobs needs a whole number " + Bounded.jobs.Text() + ", not " + shown;
    }
    options.jobs = static_cast<int32_t>(number);
  } else if (name == "--write") {
    if (!ValidPattern(value)) {
      return "--write needs a file name with one %d for the solution's number, not " + shown;
    }
    // Keeps the pointer and copies nothing: value must reach to the end of a null-terminated
    // string that outlives options, as the tail of an argv entry does.
    options.write = value.data();
  } else if (name == "--time-limit") {
    if (!ReadSeconds(value, options.timeLimit)) {
      return "--time-limit needs a number of seconds " + Bounded.timeLimit.Text() + ", not " +
             shown;
    }
  } else if (!ReadPart(value, options.part, options.partCount)) {
    // Every name without a branch above lands here, which fits as long as --part is the only such
    // name in Valued. A new option with a value needs its own branch before this one.
    return "--part needs K/N, whole numbers with " + cli::NumberText(Bounded.partCount.low) +
           " <= K <= N <= " + cli::NumberText(Bounded.partCount.high) + ", not " + shown;
  }
  return "";
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  Options options;
  // Kept apart from Options because print == 0 cannot tell "--print 0" from no --print at all;
  // "--print 0 --first 2" is refused too.
  bool printGiven = false, firstGiven = false;
  static constexpr std::string_view Flags[] = {"--one-sided"};
  static constexpr std::string_view Valued[] = {"--print",      "--first", "--jobs",
                                                "--time-limit", "--part",  "--write"};
  // The name is ignored because Flags has a single entry; with a second flag this callback would
  // have to tell them apart.
  const cli::OptionTable table{Flags, Valued, [&](std::string_view) { options.oneSided = true; },
                               [&](std::string_view name, std::string_view value) {
                                 return ReadValue(name, value, options, printGiven, firstGiven);
                               }};
  const auto read = cli::ReadArguments(argc, argv, table, options.file, options.region);
  if (const auto* request = std::get_if<cli::Request>(&read)) return *request;
  if (const auto* fault = std::get_if<std::string>(&read)) return UsageError(*fault);
  if (printGiven && firstGiven) return UsageError("--print and --first exclude each other");
  // Zero stands both for neither option given and for "--print 0"; either way no solution would be
  // printed, so there would be none to write.
  if (options.write && options.print == 0) {
    return UsageError("--write writes the printed solutions: it needs --print N or --first N");
  }
  if (!options.file) return UsageError("no input file");
  return options;
}

// Expands the pattern in one pass, so the digits put in are not scanned again: "s-%d%%.txt" with
// number 7 gives "s-7%.txt".
std::string SolutionFileName(std::string_view pattern, int64_t number) {
  std::string name;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The test of i + 1 keeps a % at the very end as plain text instead of reading past the
    // pattern. After any other %, a character that is not d stands for itself, which is what turns
    // %% into %.
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      ++i;
      name += pattern[i] == 'd' ? std::to_string(number) : std::string(1, pattern[i]);
    } else {
      name += pattern[i];
    }
  }
  return name;
}

// The limits are spliced in from Bounded, so a changed bound shows up here by itself, but the line
// breaks around them are set by hand for the present widths.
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
         "  --one-sided          pieces may only be turned, not turned over\n"
         "  --print N            also write the first N solutions, each as a drawing block\n"
         "  --first N            write the first N solutions and stop there\n"
         "  --write PATTERN      also write each printed solution as a whole input file,\n"
         "                       FILE with its drawing replaced: PATTERN with %d for the\n"
         "                       solution's number (solution-%d.txt)\n"
         "  --jobs N             search on N threads, " +
         cli::NumberText(Bounded.jobs.low) + " to " + cli::NumberText(Bounded.jobs.high) +
         " (default: one per core)\n"
         "  --time-limit SECONDS end the search after that long, as Ctrl-C does (seconds\n"
         "                       " +
         Bounded.timeLimit.Text() +
         ")\n"
         "  --part K/N           search the K-th of N equal shares of the search (N from " +
         cli::NumberText(Bounded.partCount.low) +
         "\n"
         "                       to " +
         cli::NumberText(Bounded.partCount.high) +
         "); the counts of the N shares add up to the whole\n"
         "                       count\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "\n"
         "The first line of output is the count, \"N solutions\"; the second says more.\n"
         "Exit status: 0 when the count is complete or --first found its solutions, 1 on a\n"
         "fault in an input file, 2 on a usage error, 130 when the search was cut short by\n"
         "Ctrl-C, SIGTERM or --time-limit (the count so far is marked partial).\n";
}

}  // namespace polysolve
