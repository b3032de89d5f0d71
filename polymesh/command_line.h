// The command line of polymesh: which solid to make, from which files, into which print file,
// laid out how.
#pragma once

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

struct PolymeshOptions {
  std::string command;             // pieces, diamond, board, tray, kit, fit, cubes, box
  std::vector<std::string> files;  // the input files, in order
  std::string output;
  mesh::PrintFormat format = mesh::PrintFormat::ThreeMf;
  int segments = mesh::DefaultSegments;  // per full circle, as OpenSCAD's $fn
  bool assembled = false;  // keep the model's coordinates instead of laying out a plate
  bool smooth = false;     // diamond: the rounded cell instead of the faceted one
  double spacing = 5;      // mm between pieces on the plate
  mesh::Bed bed{200, 200};
  std::string labels;       // pieces: "top" or "bottom" to engrave each piece's label there
  double labelDepth = 0.6;  // mm
  std::string font;         // a font file for the labels; empty for the compiled-in one
  std::string name;         // box: the set's name, engraved on the lid with --labels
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
