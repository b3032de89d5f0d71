// The drawings of the piece-mesh tests, shared by the property tests beside the builders and
// the comparisons with the generated models: a table of hard shapes and random ones, the
// pieces found in them, and the settings they are built with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pieces/piece_scan.h"
#include "pieces/polymino_settings.h"
#include "testsupport/piece_measure.h"

namespace testsupport {

// The cell size and levels every piece of these tests is built with; ER is a tenth of the size.
inline constexpr double ShapeSize = 10;
inline constexpr double ShapeZBottom = 0;
inline constexpr double ShapeZTop = 6;
inline constexpr double ShapeER = ShapeSize / 10;

// A drawing line by line: '.' empty, any other character a cell of its own value ('X' 1).
struct PieceShape {
  std::string name;
  std::vector<std::string> rows;
};

CellRows CellsOf(const PieceShape& shape);

// The pieces of the drawing, at ShapeSize.
std::vector<pieces::Piece> PiecesOf(const CellRows& drawing);

pieces::PolyminoSettings ShapeSettings(int32_t type);

// The gap inside every face: PieceGap for an odd type.
double ShapeGap(int32_t type);

// One piece with a corner on nearly every cell: a spine down the first column, a branch on
// every fourth row and one-cell teeth on every second column above and below each branch.
PieceShape Fishbone(int side);

// Cells, bars, rings, pinches, holes of another value, spirals and a fishbone.
const std::vector<PieceShape>& PieceShapes();

// Random drawings of up to three values, cells set with one chance in two or three; the same
// drawings on every call.
std::vector<PieceShape> RandomPieceShapes(int count);

}  // namespace testsupport
