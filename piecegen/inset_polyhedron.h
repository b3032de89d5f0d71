// A piece as a chamfered body: every edge of the prism cut off by a 45-degree chamfer of
// width ER, as one OpenSCAD polyhedron.
#pragma once

#include <cstdint>
#include <vector>

#include "piecegen/prism_polyhedron.h"
#include "pieces/trace_outline.h"

// Writes one point "[x,y,z]" pulled into the piece: on each axis whose switch is set an
// "ER" term, and with useHG an "HG" term after it, both "+" where the flags hold the axis's
// inward bit (CornerInwardX, CornerInwardY, CornerInwardZ) and "-" where they do not.
void WriteInsetVertex(double x, double y, double z, int32_t flags, bool useHG, bool erX, bool erY,
                      bool erZ);

// Number of the first point of each outline vertex: an inner corner has 4 points (A, B, C,
// D), an outer corner 6 (A to F); even offsets lie at the bottom level, odd ones at the top.
std::vector<int32_t> CornerPointBase(const pieces::PieceOutline& outline);

// Writes the chamfered body of the outline: the bottom and top faces, a corner triangle at
// each level and a sloped corner face at every outer corner, and per edge a bottom slope, a
// top slope and a side face. Returns 4 points per inner and 6 per outer corner, and
// 2 + 3 * outer corners + 3 * n faces.
PieceCounts WriteInsetPolyhedron(const pieces::PieceOutline& outline, double zBottom, double zTop,
                                 bool useHG);
