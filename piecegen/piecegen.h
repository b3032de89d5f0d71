// The piece generator: reads one file of four settings and a drawing of pieces, and writes
// every piece of the drawing as an OpenSCAD polyhedron to standard output.
#pragma once

#include <cstdint>

#include "pieces/polymino_settings.h"

// Writes the header lines: ER for an inset form, "$fn=40;" for a rounded one, HG for a form
// with the gap (PieceFormOf), then the four settings as comments.
void WritePolyminoHeader(const pieces::PolyminoSettings& settings);

// The whole run: piecegen FILE. Ends with status 0 after the last piece, or with one
// message and status 1.
[[noreturn]] void RunPiecegen(int argc, char** argv);
