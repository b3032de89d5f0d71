#include "polymesh/command_line.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "textscan/number_text.h"

namespace polymesh {

using mesh::PrintFormat;
using mesh::PrintFormatOf;

std::string HelpText() {
  return "usage: polymesh pieces FILE -o OUT.3mf|OUT.stl [options]\n"
         "       polymesh diamond SIZES DRAWING [--smooth] -o OUT.3mf|OUT.stl [options]\n"
         "       polymesh board SIZES -o OUT.3mf|OUT.stl [options]\n"
         "       polymesh tray FILE -o OUT.3mf|OUT.stl [options]\n"
         "       polymesh kit FILE -o OUT.3mf|OUT.stl [options]\n"
         "       polymesh fit [FILE] -o OUT.3mf|OUT.stl [--gaps LIST] [options]\n"
         "       polymesh cubes FILE -o OUT.3mf|OUT.stl [options]\n"
         "       polymesh box FILE -o OUT.3mf|OUT.stl [options]\n"
         "\n"
         "Writes a print file of the solids that piecegen, diamondgen, boardgen and traygen\n"
         "describe:\n"
         "  pieces   every piece of a piecegen input FILE, as its PolyminoType makes it\n"
         "  diamond  every piece of a diamondgen DRAWING, with the cell sizes of SIZES\n"
         "  board    the board of a boardgen SIZES file\n"
         "  tray     the tray that holds all the pieces of a piecegen input FILE\n"
         "  kit      the pieces of FILE and their tray, side by side on one plate\n"
         "  fit      a clearance test: for each gap a small tray whose cavity is that gap\n"
         "           (TrayGap) wider than its test piece, the gap engraved beside it, and the\n"
         "           piece in the form of FILE's piece settings (without FILE: PolyminoType 2,\n"
         "           PolyminoSquareSize 12, PolyminoZTop 5, PolyminoZBottom 0)\n"
         "  cubes    every piece of a polycube FILE (PolycubeLayers), as its PolyminoType makes\n"
         "           it; on the plate each lies on the side of its box with the most cubes\n"
         "  box      an open box for the solved set of a polycube FILE, its cavity the region's\n"
         "           box with TrayGap on every side, walls TrayWall, floor TrayFloor, and a lid\n"
         "           whose rim drops inside its top\n"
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

// How many input files each command takes.
std::optional<size_t> FileCount(std::string_view command) {
  if (command == "pieces" || command == "board" || command == "tray" || command == "kit" ||
      command == "cubes" || command == "box") {
    return 1;
  }
  if (command == "diamond") return 2;
  if (command == "fit") return 0;  // or one
  return std::nullopt;
}

// The comma-separated gaps of --gaps into the options; false when one is no gap.
bool ParseGaps(std::string_view value, PolymeshOptions& options) {
  options.gaps.clear();
  options.gapTexts.clear();
  while (true) {
    const size_t comma = value.find(',');
    const std::string_view item = value.substr(0, comma);
    const std::optional<double> mm = ParseNumber(item);
    if (!mm || !Bounded.gap.Hold(*mm)) return false;
    options.gaps.push_back(*mm);
    options.gapTexts.emplace_back(item);
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return options.gaps.size() <= static_cast<size_t>(Bounded.gapCount);
}

// Whether the command, its files and the options that belong to some commands only do not go
// together, and how.
std::optional<cli::UsageError> CommandFault(const PolymeshOptions& options, bool haveGaps) {
  if (options.command.empty())
    return Refused("no command: pieces, diamond, board, tray, kit, fit, cubes or box");
  const std::optional<size_t> files = FileCount(options.command);
  if (!files) return Refused("unknown command " + options.command);
  if (options.command == "fit" && options.files.size() > 1) {
    return Refused("fit takes at most one input file, not " + std::to_string(options.files.size()));
  }
  if (options.command != "fit" && options.files.size() != *files) {
    return Refused(options.command + " takes " +
                   (*files == 1 ? "one input file" : "two input files") + ", not " +
                   std::to_string(options.files.size()));
  }
  if (options.smooth && options.command != "diamond") {
    return Refused("--smooth is for diamond pieces only");
  }
  if (options.command != "fit" && haveGaps) {
    return Refused("--gaps is for fit only");
  }
  if (!options.labels.empty() && options.command != "pieces" && options.command != "tray" &&
      options.command != "kit" && options.command != "cubes" && options.command != "box") {
    return Refused("--labels is for pieces, trays, kits, cubes and boxes only");
  }
  if (options.command == "box" && options.labels.empty() != options.name.empty()) {
    return Refused("a box's label is the set's name: --labels --name TEXT, both or neither");
  }
  if (!options.name.empty() && options.command != "box") return Refused("--name is for box only");
  if (options.labels == "bottom" && options.command == "box") {
    return Refused("a box's label goes on its lid: --labels alone");
  }
  if (options.labels == "bottom" && options.command == "cubes") {
    return Refused("a polycube piece's label goes into its face up on the plate: --labels alone");
  }
  if (options.labels == "bottom" && options.command != "pieces") {
    return Refused("a tray's labels go into its floor: --labels alone");
  }
  return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return cli::Request::Help;
    if (argument == "--version") return cli::Request::Version;
  }
  PolymeshOptions options;
  bool haveOutput = false, haveGaps = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument.size() < 2 || argument[0] != '-') {
      if (options.command.empty()) {
        options.command = argument;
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
    if (const size_t equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      inline_value = true;
    }
    if (name != "-o" && name != "--output" && name != "--segments" && name != "--spacing" &&
        name != "--bed" && name != "--labels" && name != "--label-depth" && name != "--font" &&
        name != "--name" && name != "--gaps") {
      return Refused("unknown option " + std::string(argument));
    }
    // --labels alone: the top face of pieces, the floor of a tray.
    if (name == "--labels" && !inline_value &&
        (i + 1 >= arguments.size() ||
         (arguments[i + 1] != "top" && arguments[i + 1] != "bottom"))) {
      options.labels = "top";
      continue;
    }
    if (!inline_value) {
      if (i + 1 >= arguments.size()) return Refused(std::string(name) + " needs a value");
      value = arguments[++i];
    }
    if (name == "-o" || name == "--output") {
      if (value.empty()) return Refused("-o needs a file name");
      options.output = value;
      haveOutput = true;
    } else if (name == "--segments") {
      const std::optional<double> n = ParseNumber(value);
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
      if (value != "top" && value != "bottom") {
        return Refused("--labels takes top or bottom, not " + std::string(value));
      }
      options.labels = value;
    } else if (name == "--label-depth") {
      const std::optional<double> mm = ParseNumber(value);
      if (!mm || !Bounded.labelDepth.Hold(*mm)) {
        return Refused("--label-depth takes a depth in mm " + Bounded.labelDepth.Text() + ", not " +
                       std::string(value));
      }
      options.labelDepth = *mm;
    } else if (name == "--gaps") {
      haveGaps = true;
      if (!ParseGaps(value, options)) {
        return Refused("--gaps takes up to " + std::to_string(Bounded.gapCount) + " gaps in mm " +
                       Bounded.gap.Text() + ", such as 0.1,0.2, not " + std::string(value));
      }
    } else if (name == "--name") {
      if (value.empty()) return Refused("--name needs a text");
      options.name = value;
    } else if (name == "--font") {
      if (value.empty()) return Refused("--font needs a file name");
      options.font = value;
    } else {
      const size_t comma = value.find(',');
      const std::optional<double> w = ParseNumber(value.substr(0, comma));
      const std::optional<double> h =
          comma == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(comma + 1));
      if (!w || !h || !Bounded.bed.Hold(*w) || !Bounded.bed.Hold(*h)) {
        return Refused("--bed takes a width and a depth in mm " + Bounded.bed.Text() +
                       ", such as 200,200, not " + std::string(value));
      }
      options.bed = {*w, *h};
    }
  }
  if (std::optional<cli::UsageError> fault = CommandFault(options, haveGaps)) return *fault;
  if (!haveOutput) return Refused("no print file: -o OUT.3mf or -o OUT.stl");
  const std::optional<PrintFormat> format = PrintFormatOf(options.output);
  if (!format) return Refused("the print file's name must end in .3mf or .stl: " + options.output);
  options.format = *format;
  return options;
}

}  // namespace polymesh
