/*
 * Turns the arguments of polymesh into filled options, a request for help or the version, or a
 * usage error, and writes the help text. The Commands table drives both: it gives the help its
 * usage lines, and the parser the names, file counts and allowed options of the commands.
 * ParseCommandLine first looks for help and version, then walks the arguments once into
 * PolymeshOptions, checking numbers against Bounded. Only after that walk does CommandOf judge
 * command, files and options together, since they may come in any order. The first fault found
 * ends the parse with a line built by Refused.
 */
#include "polymesh/command_line.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <variant>

#include "textscan/number_text.h"

namespace polymesh {

using mesh::PrintFormat;
using mesh::PrintFormatOf;

// The reference is to an entry of the constant global table, so callers may keep it.
const CommandEntry& EntryOf(Command command) {
  for (const CommandEntry& entry : Commands) {
    if (entry.command == command) return entry;
  }
  return Commands[0];  // every command has its entry
}

// One pass over Commands fills two texts, the usage lines and the described list, so both keep the
// table's order. Later usage lines start with seven spaces, the width of "usage: ".
std::string HelpText() {
  std::string usage, list;
  for (const CommandEntry& entry : Commands) {
    usage += (usage.empty() ? "usage: polymesh " : "       polymesh ") + std::string(entry.name) +
             " " + entry.usage + "\n";
    // Pads the name to nine columns: "diamond" has 7 characters and gets 2 spaces. A name must
    // stay shorter than nine, as the subtraction is unsigned and would wrap for a longer one.
    list += "  " + std::string(entry.name) + std::string(9 - std::strlen(entry.name), ' ') +
            entry.about + "\n";
  }
  return usage +
         "\n"
         "Writes a print file of the solids that piecegen, diamondgen, boardgen and traygen\n"
         "describe:\n" +
         list +
         "The format follows OUT's extension: 3MF (one named object a piece) or binary STL.\n"
         "\n"
         "options:\n"
         "  -o OUT          the print file to write (replaced only once it is complete)\n"
         "  --segments N    facets per full circle of curved surfaces, " +
         cli::NumberText(Bounded.segments.low) + " to " + cli::NumberText(Bounded.segments.high) +
         " (default 40,\n"
         "                  as $fn)\n"
         "  --assembled     keep the model's coordinates instead of laying out a plate\n"
         "  --spacing MM    least distance between pieces on the plate (default 5)\n"
         "  --bed W,H       size of the print bed in mm, each at most " +
         cli::NumberText(Bounded.bed.high) +
         " (default 200,200)\n"
         "  --smooth        diamond: rounded cells instead of faceted ones\n"
         "  --labels [top|bottom]  pieces: engrave each piece's character into that face (top\n"
         "                  without a value); tray: each piece's into the floor where it stands;\n"
         "                  cubes: each piece's into its face up on the plate; box: the\n"
         "                  set's name (--name) into the lid\n"
         "  --name TEXT     box: the set's name, engraved on the lid with --labels\n"
         "  --label-depth MM     depth of the engraved labels (default 0.6)\n"
         "  --font FILE     the labels' font (default DejaVu Sans Bold, built in)\n"
         "  --gaps LIST     fit: the gaps to try in mm, comma-separated, at most " +
         std::to_string(Bounded.gapCount) +
         " (default\n"
         "                  0.05,0.1,0.15,0.2,0.25,0.3)\n"
         "  --help          show this text\n"
         "  --version       show the version\n";
}

namespace {

cli::UsageError Refused(const std::string& what) {
  return {"polymesh: " + what + " (polymesh --help shows the usage)"};
}

std::optional<double> ParseNumber(std::string_view text) { return textscan::ParseDecimal(text); }

// Null for an unknown name, which is an ordinary case here because the name is typed by the user.
// The match is exact, so case counts.
const CommandEntry* EntryNamed(std::string_view name) {
  for (const CommandEntry& entry : Commands) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

// "pieces, diamond, ... or box".
std::string CommandNames() {
  std::string names;
  for (size_t i = 0; i < Commands.size(); ++i) {
    // The separator goes before each name: none at index 0, a comma for 1 to 6 of the eight
    // commands, and " or " for the last.
    names += (i == 0                    ? ""
              : i + 1 < Commands.size() ? ", "
                                        : " or ") +
             std::string(Commands[i].name);
  }
  return names;
}

// The count is an entry's mostFiles; the wording relies on that being 1 or 2.
std::string InputFiles(size_t count) { return count == 1 ? "one input file" : "two input files"; }

// The comma-separated gaps of --gaps into the options; false when one is no gap.
bool ParseGaps(std::string_view value, PolymeshOptions& options) {
  // The options start with six default gaps. Clearing both lists makes the user's list replace
  // them, and lets a repeated --gaps replace the earlier one.
  options.gaps.clear();
  options.gapTexts.clear();
  while (true) {
    // For "0.1,0.2" the first round takes "0.1" and cuts the text to "0.2". The next finds no
    // comma, so substr takes all that is left and the loop ends.
    const size_t comma = value.find(',');
    const std::string_view item = value.substr(0, comma);
    const std::optional<double> mm = ParseNumber(item);
    if (!mm || !Bounded.gap.Hold(*mm)) return false;
    // The number and its text are added together, so gaps[i] and gapTexts[i] stay a pair. The text
    // is kept as typed because it becomes the label.
    options.gaps.push_back(*mm);
    options.gapTexts.emplace_back(item);
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  // Twenty gaps pass and twenty-one do not. On false the lists may be partly filled; the caller
  // then returns an error and drops the options.
  return options.gaps.size() <= static_cast<size_t>(Bounded.gapCount);
}

// The command named, or why it, its files and the options that belong to some commands only
// do not go together.
std::variant<Command, cli::UsageError> CommandOf(const std::optional<std::string>& name,
                                                 const PolymeshOptions& options, bool haveGaps) {
  if (!name) return Refused("no command: " + CommandNames());
  const CommandEntry* entry = EntryNamed(*name);
  if (!entry) return Refused("unknown command " + *name);
  const size_t files = options.files.size();
  // "At most" appears only where the entry allows a range: fit takes none or one, so two files
  // give "fit takes at most one input file, not 2".
  if (files < entry->leastFiles || files > entry->mostFiles) {
    return Refused(*name + " takes " + (entry->leastFiles < entry->mostFiles ? "at most " : "") +
                   InputFiles(entry->mostFiles) + ", not " + std::to_string(files));
  }
  const auto allows = [&](CommandOption option) { return (entry->allows & option) != 0; };
  if (options.smooth && !allows(SmoothOption)) {
    return Refused("--smooth is for diamond pieces only");
  }
  if (haveGaps && !allows(GapsOption)) return Refused("--gaps is for fit only");
  const bool labels = options.labels != LabelFace::None;
  if (labels && !allows(LabelsOption)) {
    return Refused("--labels is for pieces, trays, kits, cubes and boxes only");
  }
  // Equal values mean that just one of the two was given: labels without a name is true == true, a
  // name without labels is false == false. With both or neither the sides differ and the check
  // passes.
  if (allows(NameOption) && labels == options.name.empty()) {
    return Refused("a box's label is the set's name: --labels --name TEXT, both or neither");
  }
  if (!options.name.empty() && !allows(NameOption)) return Refused("--name is for box only");
  // Commands that take no labels were refused above, so labelsGo is read only for those that
  // engrave labels but not on the bottom. It must be set in their entries.
  if (options.labels == LabelFace::Bottom && !allows(BottomLabelsOption)) {
    return Refused(std::string(entry->labelsGo) + ": --labels alone");
  }
  return entry->command;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  // Skips the program's name, and copes with an argc of 0, where there is none to skip. The string
  // views below point into this vector, which is not changed again.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // A pass of its own, so that a fault earlier on the line cannot hide the request. It looks at
  // values too: "-o --help" shows the help. If both requests are there, the first one counts.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return cli::Request::Help;
    if (argument == "--version") return cli::Request::Version;
  }
  PolymeshOptions options;
  std::optional<std::string> command;
  bool haveOutput = false, haveGaps = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // An empty argument or a lone "-" counts as a plain word, not as an option. The first plain
    // word is the command, wherever it stands, and the later ones are files.
    if (argument.size() < 2 || argument[0] != '-') {
      if (!command) {
        command = argument;
      } else {
        options.files.emplace_back(argument);
      }
      continue;
    }
    if (argument == "--assembled") {
      options.assembled = true;
      continue;
    }
    if (argument == "--smooth") {
      options.smooth = true;
      continue;
    }
    // The options with a value: "--name VALUE" or "--name=VALUE" (and "-o OUT").
    std::string_view name = argument, value;
    bool inline_value = false;
    // Splits at the first '=', so the value may hold more of them: "--name=a=b" gives "a=b".
    if (const size_t equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      inline_value = true;
    }
    // Checked before a value is taken, so an unknown option at the end is reported as unknown, not
    // as lacking a value. The last branch below takes whatever name is left as --bed, so a new
    // option needs both an entry here and a branch of its own.
    if (name != "-o" && name != "--output" && name != "--segments" && name != "--spacing" &&
        name != "--bed" && name != "--labels" && name != "--label-depth" && name != "--font" &&
        name != "--name" && name != "--gaps") {
      return Refused("unknown option " + std::string(argument));
    }
    // --labels alone: the top face of pieces, the floor of a tray.
    if (name == "--labels" && !inline_value &&
        (i + 1 >= arguments.size() ||
         (arguments[i + 1] != "top" && arguments[i + 1] != "bottom"))) {
      // The next argument is left in place and read in its own turn, so in "--labels a.txt" the
      // file is still a file.
      options.labels = LabelFace::Top;
      continue;
    }
    if (!inline_value) {
      if (i + 1 >= arguments.size()) return Refused(std::string(name) + " needs a value");
      // The next argument is taken even if it starts with a dash, so "--spacing -1" is refused for
      // its range, not as an unknown option.
      value = arguments[++i];
    }
    if (name == "-o" || name == "--output") {
      if (value.empty()) return Refused("-o needs a file name");
      options.output = value;
      haveOutput = true;
    } else if (name == "--segments") {
      const std::optional<double> n = ParseNumber(value);
      // The floor test refuses 7.5. The bounds come before the cast below, which therefore only
      // sees whole numbers from 3 to 100.
      if (!n || *n != std::floor(*n) || !Bounded.segments.Hold(*n)) {
        return Refused("--segments takes a whole number " + Bounded.segments.Text() + ", not " +
                       std::string(value));
      }
      options.segments = static_cast<int>(*n);
    } else if (name == "--spacing") {
      const std::optional<double> mm = ParseNumber(value);
      if (!mm || !Bounded.spacing.Hold(*mm)) {
        return Refused("--spacing takes a distance in mm " + Bounded.spacing.Text() + ", not " +
                       std::string(value));
      }
      options.spacing = *mm;
    } else if (name == "--labels") {
      // Only the "--labels=VALUE" form can fail here, as the other form gets this far only with
      // top or bottom.
      if (value != "top" && value != "bottom") {
        return Refused("--labels takes top or bottom, not " + std::string(value));
      }
      options.labels = value == "top" ? LabelFace::Top : LabelFace::Bottom;
    } else if (name == "--label-depth") {
      const std::optional<double> mm = ParseNumber(value);
      if (!mm || !Bounded.labelDepth.Hold(*mm)) {
        return Refused("--label-depth takes a depth in mm " + Bounded.labelDepth.Text() + ", not " +
                       std::string(value));
      }
      options.labelDepth = *mm;
    } else if (name == "--gaps") {
      // Recorded apart because options.gaps has defaults and cannot show whether the user gave
      // any.
      haveGaps = true;
      if (!ParseGaps(value, options)) {
        return Refused("--gaps takes up to " + std::to_string(Bounded.gapCount) + " gaps in mm " +
                       Bounded.gap.Text() + ", such as 0.1,0.2, not " + std::string(value));
      }
    } else if (name == "--name") {
      // CommandOf reads an empty name as no name given, so an empty one must not get through.
      if (value.empty()) return Refused("--name needs a text");
      options.name = value;
    } else if (name == "--font") {
      if (value.empty()) return Refused("--font needs a file name");
      options.font = value;
    } else {
      const size_t comma = value.find(',');
      const std::optional<double> w = ParseNumber(value.substr(0, comma));
      // Without a comma there is no depth, so "200" is refused. Everything after the first comma
      // is read as one number.
      const std::optional<double> h =
          comma == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(comma + 1));
      if (!w || !h || !Bounded.bed.Hold(*w) || !Bounded.bed.Hold(*h)) {
        return Refused("--bed takes a width and a depth in mm " + Bounded.bed.Text() +
                       ", such as 200,200, not " + std::string(value));
      }
      options.bed = {*w, *h};
    }
  }
  // The command's faults are reported before a missing or unsuitable output file, so an empty
  // command line gives "no command".
  std::variant<Command, cli::UsageError> checked = CommandOf(command, options, haveGaps);
  if (auto* fault = std::get_if<cli::UsageError>(&checked)) return *fault;
  options.command = std::get<Command>(checked);
  if (!haveOutput) return Refused("no print file: -o OUT.3mf or -o OUT.stl");
  const std::optional<PrintFormat> format = PrintFormatOf(options.output);
  if (!format) return Refused("the print file's name must end in .3mf or .stl: " + options.output);
  options.format = *format;
  return options;
}

}  // namespace polymesh
