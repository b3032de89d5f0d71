// The piece generator: reads one file of four settings and a drawing of pieces, and writes
// every piece of the drawing as an OpenSCAD polyhedron to standard output.
#pragma once

#include <cstdint>

#include "pieces/polymino_settings.h"

// Writes the header lines: ER for a type above 1, "$fn=40;" above 3, HG for an odd type,
// then the four settings as comments.
void WritePolyminoHeader(const pieces::PolyminoSettings& settings);

// The whole run: piecegen FILE. Ends with status 0 after the last piece, or with one
// message and status 1.
[[noreturn]] void RunPiecegen(int argc, char** argv);
