// The pieces of the drawing, one at a time: find the first remaining piece cell in reading
// order, trace the piece's outline, remove the piece from the grid and write it.
#pragma once

#include <cstdint>

#include "piecegen/piecegen.h"
#include "pieces/trace_outline.h"
#include "textscan/input_text.h"

// Writes one traced piece in the form its type asks for, with its statistics lines.
void WritePiece(const pieces::PieceOutline& outline, const pieces::PolyminoSettings& settings);

// Writes every piece of the drawing that is in the doubled grid, in the order of their first
// cell in reading order, and leaves the grid empty.
void WriteAllPieces(int32_t width, int32_t height, const pieces::PolyminoSettings& settings);

// Reads the drawing from the whole text, copies it into the doubled grid and writes all its
// pieces; ends the run with status 0, or with status 1 when there is no drawing block.
[[noreturn]] void RunPieceLoop(const InputText& text, const pieces::PolyminoSettings& settings);
