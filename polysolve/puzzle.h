// What polysolve solves: a set of pieces, grouped by shape, and the region they must fill.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "polysolve/shape.h"

namespace polysolve {

// At most 64 pieces: the search keeps the set of shapes still to place in one 64-bit word.
inline constexpr int32_t MaxPuzzlePieces = 64;

// One shape and the pieces of the drawing that have it (up to the allowed transforms).
struct PieceType {
  Shape shape;                  // as the first of its pieces is drawn, normalized
  std::vector<int32_t> pieces;  // indexes of its pieces in the drawing's order
};

struct Puzzle {
  // Pieces of cubes are turned in space and never mirrored: their puzzles are one-sided.
  Grid grid = Grid::Square;
  bool oneSided = false;
  // The region's cells, in the order the search fills them: column by column when the region
  // is wider than tall, row by row otherwise, so that the search runs along the shorter side.
  // In space, along the region's shortest axis first and its longest last. Coordinates are
  // those of the drawing the region comes from.
  std::vector<pieces::DrawingCell> region;
  std::vector<PieceType> types;
  int32_t pieceCount = 0;
  int32_t pieceArea = 0;  // of all pieces together
  // With oneSided, when the set of pieces is its own mirror image (every type's mirror image is
  // a type with as many pieces): the type of each type's mirror image. Empty otherwise.
  std::vector<int32_t> mirrorType;

  // Whether a mirror of the region counts as a symmetry: always when pieces may be turned
  // over; with oneSided, when the set of pieces is its own mirror image, a mirror mapping each
  // piece onto its mirror partner.
  bool MirrorsCount() const { return !oneSided || !mirrorType.empty(); }
};

// A cell's coordinates in space: column, row and layer.
inline std::array<int32_t, 3> Coordinates(pieces::DrawingCell cell) {
  return {cell.column, cell.row, cell.layer};
}

// The smallest and the largest row, column and layer of some cells, not empty.
struct CellBox {
  pieces::DrawingCell low, high;
};
CellBox BoxOf(const std::vector<pieces::DrawingCell>& cells);

// The axes of a region in space (0 the columns, 1 the rows, 2 the layers) from the one along
// which it is longest to the shortest (the layers before the rows before the columns on equal
// extents): the order in which the search runs through them, the shortest fastest.
std::array<int32_t, 3> AxesInSpace(const std::vector<pieces::DrawingCell>& region);

// Groups the pieces (each a list of drawing cells) into types, in the order of their first
// piece, and orders the region's cells. On the cubic grid the puzzle is one-sided whatever
// oneSided says.
Puzzle MakePuzzle(const std::vector<std::vector<pieces::DrawingCell>>& pieces,
                  const std::vector<pieces::DrawingCell>& region, bool oneSided,
                  Grid grid = Grid::Square);

// Why the puzzle has no solution, when that is quick to show: the areas differ, a part of the
// region cannot be filled by any set of the pieces, the pieces cannot match the region's
// colours when it is coloured as a chessboard, a piece fits nowhere, or the pieces cannot
// match its colours when its columns or rows are coloured in stripes (colourings.h). Empty
// when the search must decide. A piece is named by names[its index in the drawing]. Without
// stripes the stripes are left out: of these proofs they alone take longer than the search's
// setup.
std::string QuickImpossibility(const Puzzle& puzzle, const std::vector<std::string>& names,
                               bool stripes = true);

}  // namespace polysolve
