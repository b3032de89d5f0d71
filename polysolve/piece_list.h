// The pieces of a design as its designer sees them listed: each piece's character and size,
// the name of its shape where it has one, and which pieces have the same shape, grouped as
// the solver groups them (turned over counts as the same unless one-sided).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pieces/drawn_pieces.h"
#include "pieces/polycube_drawing.h"
#include "polysolve/shape.h"

namespace polysolve {

struct ListedPiece {
  uint8_t character;  // the one that draws its first cell
  int8_t value;
  int32_t cells;
  std::string shape;  // "T tetromino", "F' pentomino"; empty where the shape has no name
  int32_t type;       // the piece's shape, numbered from 0 in the order of its first piece
  int32_t sameShape;  // how many pieces of the drawing have this shape, this one included
};

// The drawing's pieces in the drawing's order.
std::vector<ListedPiece> ListPieces(const pieces::DrawnPieces& drawn, bool oneSided);

// The pieces of a drawing of cubes in its order, of one shape when a turn in space makes one
// the other (a solid piece is never mirrored); their shapes have no names.
std::vector<ListedPiece> ListPolycubePieces(const pieces::PolycubeDrawing& drawing);

// The usual name of a shape of one to five cells ("domino", "L tromino", "N pentomino"), or
// empty. Pieces that may be turned over are named as such; one-sided, a shape's mirror image
// has a name of its own ("S tetromino" and "Z tetromino", "F pentomino" and "F' pentomino").
std::string ShapeName(const Shape& shape, bool oneSided);

}  // namespace polysolve
