/*
 * Turns a drawing block of a text into cells cut to its real size, and names the pieces found in
 * them. Both readers give the block reader buffers of the largest size, then trim these by the
 * width and height it leaves in globals, so one reading must be shaped before the next begins.
 * Pieces are found from the trimmed values.
 */
#include "pieces/drawn_pieces.h"

#include <utility>

namespace pieces {

namespace {

bool IsShown(uint8_t character) { return character > ' ' && character < 0x7f; }

// Room for the largest drawing, read by read.
DrawnCells EmptyDrawing() {
  DrawnCells drawing;
  drawing.values.resize(MaxObjectCells);
  drawing.characters.resize(MaxObjectCells);
  return drawing;
}

Object2DCells CellsOf(DrawnCells& drawing) {
  return Object2DCells(drawing.values.data(), MaxObjectCells);
}

// Takes the shape of the block just read.
DrawnCells Shaped(DrawnCells drawing, int32_t end) {
  drawing.end = end;
  drawing.height = Object2DHeight;
  drawing.width = drawing.height > 0 ? Object2DWidth : 0;
  // Resizing only cuts off the tail, which works because the rows are stored packed by the real
  // width: 4 columns by 2 rows keep the first 8 entries.
  const auto count = static_cast<size_t>(drawing.width * drawing.height);
  drawing.values.resize(count);
  drawing.characters.resize(count);
  return drawing;
}

}  // namespace

std::optional<DrawnCells> FindDrawnCells(const InputText& text, Object2DFault* fault,
                                         int32_t start) {
  DrawnCells drawing = EmptyDrawing();
  const int32_t end = ReadNextObject2D(text.bytes.data(), text.length, start, CellsOf(drawing),
                                       drawing.characters.data(), &drawing.definitions, fault);
  // A fault reported through fault ends here as well as a text without a block; the partly filled
  // buffers are dropped.
  if (end < 0) return std::nullopt;
  return Shaped(std::move(drawing), end);
}

DrawnCells ReadDrawnCells(const InputText& text) {
  DrawnCells drawing = EmptyDrawing();
  const int32_t end =
      ReadDrawingOrFail(text, CellsOf(drawing), drawing.characters.data(), &drawing.definitions);
  return Shaped(std::move(drawing), end);
}

uint8_t DrawnPieces::Character(size_t piece) const {
  // A piece has at least one cell, so front() exists; at width 4, row 1 and column 2 read
  // characters[6].
  const DrawingCell first = pieces[piece].cells.front();
  return drawing.characters[first.row * drawing.width + first.column];
}

DrawnPieces ReadDrawnPieces(const InputText& text, double squareSize) {
  DrawnPieces drawn;
  drawn.drawing = ReadDrawnCells(text);
  const DrawnCells& d = drawn.drawing;
  drawn.pieces = FindPieces(d.values.data(), d.width, d.height, squareSize);
  return drawn;
}

std::string PieceName(uint8_t character, int8_t value) {
  if (IsShown(character)) return std::string(1, static_cast<char>(character));
  return std::to_string(value);
}

std::string PieceNameInText(uint8_t character, int8_t value) {
  if (IsShown(character)) return std::string(1, static_cast<char>(character));
  return "of value " + std::to_string(value);
}

}  // namespace pieces
