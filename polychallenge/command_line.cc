/*
 * Turns the argument vector into an Options value, a request to pass on, or a usage error, and
 * builds the help text. ParseCommandLine gives cli::ReadArguments a table of option names with two
 * callbacks; the one for valued options hands each value to ReadValue, which checks it and stores
 * it in Options. Rules that involve several options are tested only after all arguments are read,
 * so their order on the command line does not matter. The limits in Bounded serve the checks, the
 * error messages and the help alike.
 */
#include "polychallenge/command_line.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "textscan/number_text.h"

namespace polychallenge {

namespace {

cli::UsageError UsageError(const std::string& what) {
  return {"polychallenge: " + what + " (" + UsageLine + ")"};
}

// A whole number from low to high, all of the text.
template <typename Number>
bool ReadWhole(std::string_view text, Number low, Number high, Number& value) {
  // from_chars skips no spaces and takes no plus sign, nor a minus for an unsigned type. It stores
  // the number before the bounds are tested, so after a false return value may hold one out of
  // range and must not be used.
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text: "12x" parses as 12 but stops at the x.
  return fault == std::errc{} && end == text.data() + text.size() && value >= low && value <= high;
}

// A number within the bounds, as digits with an optional fraction.
bool ReadPositive(std::string_view text, const cli::Bounds& bounds, double& number) {
  // Signs, exponents, spaces and words such as "inf" are refused here, before ParseDecimal sees
  // them.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) {
    return false;
  }
  const std::optional<double> value = textscan::ParseDecimal(text);
  if (!value) return false;
  number = *value;
  return bounds.Hold(number);
}

// The options with a whole number within bounds.
struct WholeOption {
  // One row ties an option's name to its limits and to the Options member it fills, so ReadValue
  // handles all such options with one loop.
  const char* name;
  const cli::Bounds* bounds;
  int32_t Options::*field;
};
// A new option of this kind needs a row here and its name in Valued in ParseCommandLine.
constexpr WholeOption WholeOptions[] = {
    {"--count", &Bounded.count, &Options::count},
    {"--levels", &Bounded.levels, &Options::levels},
    {"--jobs", &Bounded.jobs, &Options::jobs},
    {"--subsets", &Bounded.subsets, &Options::subsets},
};

// Reads the value of an option that has one; returns the fault, or "".
std::string ReadValue(std::string_view name, std::string_view value, Options& options) {
  std::string shown = "'" + std::string(value) + "'";
  for (const WholeOption& option : WholeOptions) {
    if (name != option.name) continue;
    int64_t number = 0;
    // Read as 64 bits and checked before the cast below, so a value such as 4294967297 is refused
    // rather than wrapped to 1. This holds while each upper bound fits in an int32_t.
    if (!ReadWhole<int64_t>(value, static_cast<int64_t>(option.bounds->low),
                            static_cast<int64_t>(option.bounds->high), number)) {
      return std::string(name) + " needs a whole number " + option.bounds->Text() + ", not " +
             shown;
    }
    options.*option.field = static_cast<int32_t>(number);
    return "";
  }
  // The seed has its own branch because it may use the full unsigned 64-bit range, which the
  // int64_t of the loop above cannot hold.
  if (name == "--seed") {
    if (!ReadWhole<uint64_t>(value, 0, UINT64_MAX, options.seed)) {
      return "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " +
             shown;
    }
    return "";
  }
  if (name == "--cards") {
    // At least one character must precede the ending: "a.svg" passes, ".svg" does not. The length
    // test also comes first to keep size() - 4 from going below zero. Case matters, so "a.SVG" is
    // refused.
    if (value.size() < 5 ||
        (value.substr(value.size() - 4) != ".svg" && value.substr(value.size() - 4) != ".pdf")) {
      return "--cards needs a file name ending in .svg or .pdf, not " + shown;
    }
    // Keeps a pointer, not a copy: value must run to the end of a null-terminated argument that
    // outlives options.
    options.cards = value.data();
    return "";
  }
  if (name == "--paper") {
    if (value != "a4" && value != "letter") return "--paper needs a4 or letter, not " + shown;
    options.letter = value == "letter";
    return "";
  }
  if (name == "--scale") {
    if (!ReadPositive(value, Bounded.scale, options.scale)) {
      return "--scale needs a number " + Bounded.scale.Text() + ", not " + shown;
    }
    return "";
  }
  // Whatever name reaches this point is taken as --time-limit, so a new valued option needs its
  // own branch above.
  if (!ReadPositive(value, Bounded.timeLimit, options.timeLimit)) {
    return "--time-limit needs a number of seconds " + Bounded.timeLimit.Text() + ", not " + shown;
  }
  return "";
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  Options options;
  // These record that an option was given, which its value cannot tell: --levels 4 merely repeats
  // the default.
  bool seedOrLevels = false, cardOptions = false;
  // The flag callback sets oneSided for any name but --first, so a third flag would need a case of
  // its own there.
  static constexpr std::string_view Flags[] = {"--one-sided", "--first"};
  static constexpr std::string_view Valued[] = {"--count", "--levels",     "--jobs",
                                                "--seed",  "--time-limit", "--subsets",
                                                "--cards", "--scale",      "--paper"};
  const cli::OptionTable table{
      Flags, Valued,
      [&](std::string_view name) { (name == "--first" ? options.first : options.oneSided) = true; },
      [&](std::string_view name, std::string_view value) {
        options.countGiven = options.countGiven || name == "--count";
        seedOrLevels = seedOrLevels || name == "--seed" || name == "--levels";
        cardOptions = cardOptions || name == "--scale" || name == "--paper";
        return ReadValue(name, value, options);
      }};
  const auto read = cli::ReadArguments(argc, argv, table, options.file, options.region);
  // Returned before the checks below, so a request does not need an input file.
  if (const auto* request = std::get_if<cli::Request>(&read)) return *request;
  if (const auto* fault = std::get_if<std::string>(&read)) return UsageError(*fault);
  if (!options.file) return UsageError("no input file");
  // Zero subsets means that --subsets was not given.
  if (options.first && options.subsets == 0) {
    return UsageError("--first stops the count of each subset: it needs --subsets H");
  }
  if (options.subsets > 0 && (seedOrLevels || options.region)) {
    return UsageError("--subsets lists rectangles: it takes no REGION, --seed or --levels");
  }
  if (cardOptions && !options.cards) {
    return UsageError("--scale and --paper lay out the cards: they need --cards OUT.svg|OUT.pdf");
  }
  return options;
}

// The ranges come from Bounded, but the defaults are plain text and must be edited here when they
// change.
std::string HelpText() {
  return std::string(UsageLine) +
         "\n"
         "\n"
         "Makes challenges for the pieces of FILE's drawing on a board: by default the\n"
         "drawing's own piece cells, or the non-empty cells of REGION's drawing. A challenge\n"
         "fixes some pieces on the board so that the others, turned and (unless --one-sided)\n"
         "turned over, fill the rest in exactly one way; without any one of its fixed pieces\n"
         "there would be more than one. No two challenges are the same up to a symmetry of\n"
         "the board. They come in levels, from the fewest pieces to place to the most.\n"
         "\n"
         "  --count N            make N challenges, N " +
         Bounded.count.Text() +
         " (default 24)\n"
         "  --levels L           in L levels, numbered 1 to L, L " +
         Bounded.levels.Text() +
         " (default 4)\n"
         "  --one-sided          pieces may only be turned, not turned over\n"
         "  --seed S             the seed of the random choices, S from 0 to " +
         std::to_string(UINT64_MAX) +
         "\n"
         "                       (default 1): the same seed gives the same challenges,\n"
         "                       whatever --jobs\n"
         "  --jobs N             work on N threads, N " +
         Bounded.jobs.Text() +
         " (default: one per core)\n"
         "  --time-limit SECONDS stop after that long, as Ctrl-C does, with what was found;\n"
         "                       SECONDS " +
         Bounded.timeLimit.Text() +
         "\n"
         "  --cards OUT.svg|OUT.pdf  also write the challenges as cards to print, as SVG or\n"
         "                       PDF: one card a challenge, then the solutions from a new page\n"
         "  --scale S            squares of S times FILE's PolyminoSquareSize mm on the cards\n"
         "                       (--scale 1: the pieces' own size), S " +
         Bounded.scale.Text() +
         ";\n"
         "                       default 5 mm\n"
         "  --paper a4|letter    the cards' paper (default a4)\n"
         "  --subsets H          list instead every choice of pieces that fills a rectangle H\n"
         "                       high, H " +
         Bounded.subsets.Text() +
         ", with its number of distinct\n"
         "                       solutions; --count then caps the lines, and --first stops\n"
         "                       each count at its first solution (each line then says 1\n"
         "                       solution)\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "\n"
         "The first line of output is \"N challenges\"; the second says more (fewer than asked\n"
         "for, when the board has no more). Then each challenge: a line with its level and\n"
         "its pieces to place, its board as a drawing block, and its solution. With\n"
         "--subsets, \"N subsets\" and then a line \"H by W: C1 C2 ...: M solutions\" each.\n"
         "Exit status: 0 when done, 1 on a fault in an input file, 2 on a usage error, 130\n"
         "when cut short by Ctrl-C, SIGTERM or --time-limit (what was found is written).\n";
}

}  // namespace polychallenge
