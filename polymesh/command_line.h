// The command line of polymesh: which solid to make, from which files, into which print file,
// laid out how.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "mesh/openscad_arcs.h"
#include "mesh/plate_layout.h"
#include "mesh/print_file.h"

namespace polymesh {

// The bounds of the options that take numbers, as their checks, usage errors and the help
// text all read them.
struct OptionBounds {
  // Facets per circle. At most 100: 80 keeps the largest drawing (99 by 99 single cells of
  // PolyminoType 7) at 3.3 GB of STL, 100 at about 5 GB, and the size grows almost with the
  // square of the count beyond.
  cli::Bounds segments{3, 100};
  cli::Bounds spacing{0, mesh::MaxPrintCoordinate};
  cli::Bounds bed{0, mesh::MaxPrintCoordinate, true};  // each of its width and depth
  cli::Bounds labelDepth{0, mesh::MaxPrintCoordinate, true};
  cli::Bounds gap{0, 5, true};  // each of --gaps
  int gapCount = 20;            // the most gaps of --gaps
};
inline constexpr OptionBounds Bounded;

enum class Command { Pieces, Diamond, Board, Tray, Kit, Fit, Cubes, Box };

// The face --labels engraves: none without it, the top one with it alone.
enum class LabelFace { None, Top, Bottom };

// The options that only some commands take, as bits of CommandEntry::allows.
enum CommandOption : unsigned {
  SmoothOption = 1,
  GapsOption = 2,
  LabelsOption = 4,
  BottomLabelsOption = 8,  // --labels bottom
  NameOption = 16,         // --name, the label itself: --labels and --name go together
};

struct PolymeshOptions;
struct PlannedSolids;

// One of polymesh's commands: its line of the usage and of the list in --help, what its
// command line takes, and the function that plans its solids.
struct CommandEntry {
  Command command;
  const char* name;
  const char* usage;  // the usage line after "polymesh NAME "
  const char* about;  // its text in --help's list of commands, lines after the first indented
  size_t leastFiles, mostFiles;
  unsigned allows;  // CommandOption bits
  // With --labels but not bottom ones: where its labels go, as the refusal of bottom says.
  const char* labelsGo;
  // The start of the message when its solids do not fit the bed ("the pieces need"), and what
  // the spacing lies between there (none for one solid).
  const char* bedNeeds;
  const char* spacedBetween;
  PlannedSolids (*plan)(const PolymeshOptions& options);
};

// Every command, in the order of --help; defined beside the functions that plan their solids.
extern const std::array<CommandEntry, 8> Commands;

const CommandEntry& EntryOf(Command command);

struct PolymeshOptions {
  Command command = Command::Pieces;
  std::vector<std::string> files;  // the input files, in order
  std::string output;
  mesh::PrintFormat format = mesh::PrintFormat::ThreeMf;
  int segments = mesh::DefaultSegments;  // per full circle, as OpenSCAD's $fn
  bool assembled = false;  // keep the model's coordinates instead of laying out a plate
  bool smooth = false;     // diamond: the rounded cell instead of the faceted one
  double spacing = 5;      // mm between pieces on the plate
  mesh::Bed bed{200, 200};
  LabelFace labels = LabelFace::None;  // --labels
  double labelDepth = 0.6;             // mm
  std::string font;                    // a font file for the labels; empty for the compiled-in one
  std::string name;                    // box: the set's name, engraved on the lid with --labels
  // fit: the clearances to try, in mm, and each as the user wrote it (for its label)
  std::vector<double> gaps{0.05, 0.1, 0.15, 0.2, 0.25, 0.3};
  std::vector<std::string> gapTexts{"0.05", "0.1", "0.15", "0.2", "0.25", "0.3"};
};

using ParsedCommandLine = cli::ParsedCommandLine<PolymeshOptions>;

// Reads the command line without side effects. A usage error's line is
// "polymesh: WHAT (polymesh --help shows the usage)"; --help or --version anywhere wins over
// everything else.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The text of --help.
std::string HelpText();

}  // namespace polymesh
