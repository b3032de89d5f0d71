// The clearance test print: small trays whose cavities are each a different gap wider than a
// test piece, the gap engraved beside each, and the test pieces.
#pragma once

#include "mesh/print_file.h"
#include "polymesh/command_line.h"

namespace polymesh {

// The fit print's solids for options.gaps, in the model's coordinates: first one tray a gap,
// named "tray GAP", then one test piece a gap, named "piece GAP". The trays' TrayGap is the
// gap, so each cavity is 2 gaps wider and deeper than the cells of the piece (an L of three
// cells), and the piece is made as the file's piece settings make every piece, HG included.
// Ends the run naming the file (or "polymesh fit") when the settings or a gap make no solid.
mesh::SolidList FitSolids(const PolymeshOptions& options);

}  // namespace polymesh
