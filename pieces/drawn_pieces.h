// A file's drawing as the programs after the generators read it: its cells with their values
// and characters, and its pieces with their names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pieces/piece_scan.h"
#include "textscan/input_text.h"
#include "textscan/object2d.h"

namespace pieces {

// The cells of a drawing, row by row: cell (row r, column c) at r * width + c.
struct DrawnCells {
  // In cells. A drawing without rows is 0 by 0: the reader leaves the width of an earlier
  // drawing standing then, and it is not taken over.
  int32_t width = 0, height = 0;
  std::vector<int8_t> values;
  std::vector<uint8_t> characters;  // the byte that draws each cell
  CharMap definitions{};            // the drawing characters and where their line stands
  int32_t end = -1;                 // where the block's "end2d" stands in the text
};

// Reads the first drawing block of the text at or after start; nothing when there is none. A
// fault in the block ends the run with the reader's message, or with fault given is told there
// (and a "start2d" without "end2d" too) and gives nothing.
std::optional<DrawnCells> FindDrawnCells(const InputText& text, Object2DFault* fault = nullptr,
                                         int32_t start = 0);

// The same, and a text without a block ends the run too ("no start2d / end2d tags in file").
DrawnCells ReadDrawnCells(const InputText& text);

// A drawing's pieces: cells of one value joined through their sides.
struct DrawnPieces {
  DrawnCells drawing;
  // In the order of their first cell in reading order, outlined for cells of the size given.
  std::vector<Piece> pieces;

  // The character of a piece: the one that draws its first cell.
  uint8_t Character(size_t piece) const;
};

// Reads the first drawing block of the text and finds its pieces, outlined for cells of
// squareSize; ends the run with the reader's message when there is no drawing. No pieces is
// not a fault here: the callers name their files in their own messages.
DrawnPieces ReadDrawnPieces(const InputText& text, double squareSize);

// A piece is named after its character; a blank, or a byte that cannot be shown, is named
// after the piece's value instead. As an object's name: "A", or "5".
std::string PieceName(uint8_t character, int8_t value);
// As a message names it: "A", or "of value 5" (so "piece of value 5 fits nowhere").
std::string PieceNameInText(uint8_t character, int8_t value);

}  // namespace pieces
