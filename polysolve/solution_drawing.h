// A solution written as a drawing block that piecegen reads: the region's bounding box, every
// piece in its own character, under the input file's line of definitions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "polysolve/cover_matrix.h"
#include "polysolve/puzzle.h"
#include "textscan/object2d.h"

namespace polysolve {

// How the input file draws its pieces.
struct DrawingStyle {
  std::string definitionLine;           // the line of "start2d" as it stands in the file
  CharMap definitions{};                // what that line defines
  std::vector<uint8_t> pieceCharacter;  // of each piece, in the drawing's order
};

// The pieces of one solution on the region's bounding box, row by row from its top left
// cell (layer by layer from the bottom in space): the number of the drawing's piece on each
// cell, -1 off the region.
struct SolutionGrid {
  int32_t height, width;
  std::vector<int32_t> pieces;
  int32_t layers = 1;
  bool cubes = false;  // drawn as a drawing of cubes, with its line of PolycubeLayers
};
SolutionGrid SolutionGridOf(const Puzzle& puzzle, const CoverMatrix& matrix,
                            std::span<const int32_t> rows);

// The block of one solution, ending with its "end2d" line; in space "PolycubeLayers=N" and a
// block for each layer, the bottom first, each under the same line of definitions.
//
// Pieces of one type take the characters of that type's pieces in the drawing's order, the
// one with the first cell in search order first. Two pieces of one value that touch through a
// side (a face in space) would be read as one piece, so the later of the two (in the drawing's
// order) gets a character of its own with a value that no piece has, defined at the end of the
// line; so does the empty square of a region that does not fill its box, when the file defines no
// character as 0 ('.' is preferred).
//
// A file that defines nearly every printable byte leaves none to define: a piece then takes one
// of the file's own characters whose value no piece it touches has. The block is empty when
// even that fails, or when the empty squares need a character and none is left.
std::string SolutionDrawing(const Puzzle& puzzle, const CoverMatrix& matrix,
                            std::span<const int32_t> rows, const DrawingStyle& style);

// The same for a grid of pieces, where -1 also stands for a cell of the region that no piece
// covers (drawn as an empty square).
std::string GridDrawing(const SolutionGrid& solution, const DrawingStyle& style);

}  // namespace polysolve
