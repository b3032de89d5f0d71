// A piece as a straight prism: its outline from the bottom level up to the top level, as one
// OpenSCAD polyhedron; and the statistics lines that close every piece, whatever its form.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "pieces/trace_outline.h"

// Point and face count of a written polyhedron.
struct PieceCounts {
  int32_t points;
  int32_t faces;
};

// Writes one point "[x,y,z]". With useHG every coordinate carries a gap term towards the
// inside of the piece: "+HG" where the flags hold CornerInwardX (x), CornerInwardY (y) or
// CornerInwardZ (z), "-HG" where they do not.
void WriteVertex(double x, double y, double z, int32_t flags, bool useHG);

// Writes one face "[a,b,...]" from its point numbers.
void WriteFace(std::initializer_list<int32_t> points);

// Writes the prism of the outline: vertex k gives point 2k at the bottom and 2k+1 at the
// top; faces bottom, top and one side per edge, each clockwise seen from outside.
// Returns 2n points and n+2 faces.
PieceCounts WritePrismPolyhedron(const pieces::PieceOutline& outline, double zBottom, double zTop,
                                 bool useHG);

// Writes "//NbPoints=..." and "//NbFaces=...", the last lines of a piece.
void WritePieceStatistics(int32_t pointCount, int32_t faceCount);
