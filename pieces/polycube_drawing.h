// A polycube drawing: a file whose settings hold "PolycubeLayers=N", followed by N drawing
// blocks, the bottom layer first. Every layer has one width and one height, and a character
// keeps one value in every layer. Cells of one value that is not 0, joined through a face
// within a layer or between neighbouring layers (same row and column), are one piece.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pieces/drawing_cell.h"
#include "pieces/drawn_pieces.h"
#include "textscan/input_text.h"

namespace pieces {

// One cube of a drawing, in cell units: x the column, y counted from the drawing's last row
// (the first row lies farthest from the viewer, as in the flat models: row = height - 1 - y),
// z the layer. The cube spans [x, x + 1] by [y, y + 1] by [z, z + 1].
struct Cube {
  int32_t x, y, z;
  auto operator<=>(const Cube&) const = default;
};

// Most layers a drawing may have, for the reason the widest drawing has its bound.
inline constexpr int32_t MaxPolycubeLayers = MaxObjectSize;

struct PolycubePiece {
  int8_t value;
  uint8_t character;  // the one that draws its first cube
  // In reading order: layer by layer from the bottom, each layer row by row from the first,
  // each row from the left.
  std::vector<Cube> cubes;
};

struct PolycubeDrawing {
  int32_t width = 0, depth = 0;  // of every layer, in cells: columns, and rows
  // Each layer's block as the reader gives it, bottom first: its cells, their characters,
  // its definitions and where its "end2d" stands.
  std::vector<DrawnCells> layers;
  // In the order of their first cube in reading order.
  std::vector<PolycubePiece> pieces;

  int32_t Height() const { return static_cast<int32_t>(layers.size()); }
  // The value of the cell at the cube's place.
  int8_t Value(const Cube& cube) const;
  // Every cube whose value is not 0, in reading order: the region a solved drawing fills.
  std::vector<Cube> RegionCubes() const;
};

// A character that a layer gives another value than an earlier layer gave it.
struct ValueConflict {
  uint8_t byte;
  int8_t value;
  int32_t firstLayer;  // the layer that gave it its value first
  int8_t firstValue;
};

// The values that the layers read so far give their characters: a character keeps the value
// that its first layer gave it.
class LayerValues {
 public:
  // The first character that layer number gives another value; records its new characters.
  std::optional<ValueConflict> Check(const DrawnCells& layer, int32_t number);
  // Every character of the layers checked, with its value.
  const CharMap& Seen() const { return seen_; }

 private:
  CharMap seen_{};
  int32_t firstLayer_[256] = {};
};

// A character as a message names it: 'A', or "the byte 1" for one that cannot be shown.
std::string CharacterName(uint8_t byte);

// The cubes as cells of the drawing: row, column and layer.
std::vector<DrawingCell> CubeCells(const PolycubeDrawing& drawing, const std::vector<Cube>& cubes);

// Whether the text is a polycube drawing: its settings name PolycubeLayers. A first
// occurrence without "=" ends the run, as every setting's does.
bool IsPolycubeText(const InputText& text);

// Reads the drawing. A layer count outside 1 to MaxPolycubeLayers, too few or too many blocks,
// a layer of another width or height than the first, or a character given another value than
// in an earlier layer ends the run with a message that names the layer; a fault inside a
// block ends it with the block reader's message, after the layer's name.
PolycubeDrawing ReadPolycubeDrawing(const InputText& text);

// A polycube file as the programs that make its solids read it: the drawing, and the form and
// size of its pieces.
struct PolycubeSet {
  int32_t PolyminoType = 0;
  double PolyminoSquareSize = 0;  // the edge of one cube
  PolycubeDrawing drawing;
};

// Reads the set; a text that is no polycube drawing ends the run with "error: no polycube
// drawing: its settings have no PolycubeLayers", a missing setting with "error: you must
// define NAME", and the drawing's faults as ReadPolycubeDrawing says.
PolycubeSet ReadPolycubeSet(const InputText& text);

}  // namespace pieces
