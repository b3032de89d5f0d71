#include "pieces/drawn_pieces.h"

namespace pieces {

namespace {

bool IsShown(uint8_t character) { return character > ' ' && character < 0x7f; }

}  // namespace

DrawnCells ReadDrawnCells(const InputText& text) {
  DrawnCells drawing;
  drawing.values.resize(MaxObjectCells);
  drawing.characters.resize(MaxObjectCells);
  ReadDrawingOrFail(text, Object2DCells(drawing.values.data(), MaxObjectCells),
                    drawing.characters.data(), &drawing.definitions);
  drawing.height = Object2DHeight;
  drawing.width = drawing.height > 0 ? Object2DWidth : 0;
  const auto count = static_cast<size_t>(drawing.width * drawing.height);
  drawing.values.resize(count);
  drawing.characters.resize(count);
  return drawing;
}

uint8_t DrawnPieces::Character(size_t piece) const {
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
