/*
 * Reads a drawing of stacked layers, one block per layer, and finds the pieces that hang together
 * through faces. ReadPolycubeSet takes the settings and hands over to ReadPolycubeDrawing, which
 * reads the blocks in order, each search starting at the end of the block before. A layer is
 * stored only once it matches the first in size and agrees with the earlier ones on its
 * characters' values; the pieces are filled after the last one. Rows count downward while y counts
 * upward, so the two convert through depth - 1.
 */
#include "pieces/polycube_drawing.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "textscan/find_pattern.h"
#include "textscan/key_lookup.h"
#include "textscan/run_end.h"

namespace pieces {

namespace {

constexpr char LayersName[] = "PolycubeLayers";
// sizeof counts the closing NUL, which must not become part of the pattern searched for.
constexpr int32_t LayersNameLength = sizeof LayersName - 1;

// Reads the block of one layer at or after start, with the block reader's faults named after
// the layer ("FILE: layer 2: ..." while a file is the subject).
std::optional<DrawnCells> ReadLayer(const InputText& text, int32_t start, int32_t layer) {
  const char* outer = FailureSubject::Current();
  // The string is declared before the guard that points into it, so its characters still exist
  // when the guard is destroyed.
  const std::string subject =
      (outer ? std::string(outer) + ": " : std::string()) + "layer " + std::to_string(layer);
  FailureSubject named(subject.c_str());
  // Without a fault receiver a broken block ends the run here, so an empty result means that no
  // complete block follows; a start2d without its end2d counts as none.
  return FindDrawnCells(text, nullptr, start);
}

// The drawing's cubes as one array, layer by layer, each as its block stores it; the index of
// (x, y, z) is ((z * depth) + row) * width + x.
class CubeGrid {
 public:
  explicit CubeGrid(const PolycubeDrawing& drawing)
      : width_(drawing.width), depth_(drawing.depth), height_(drawing.Height()) {
    for (const DrawnCells& layer : drawing.layers) {
      values_.insert(values_.end(), layer.values.begin(), layer.values.end());
      characters_.insert(characters_.end(), layer.characters.begin(), layer.characters.end());
    }
  }

  size_t Size() const { return values_.size(); }
  int8_t Value(size_t i) const { return values_[i]; }
  uint8_t Character(size_t i) const { return characters_[i]; }
  Cube CubeAt(size_t i) const {
    const auto index = static_cast<int32_t>(i);
    // Undoes the index formula: at width 4 and depth 3, index 21 gives x 1, row 21 / 4 % 3 = 2 and
    // z 21 / 4 / 3 = 1, which is the cube (1, 0, 1).
    const int32_t x = index % width_, row = index / width_ % depth_, z = index / width_ / depth_;
    return {x, depth_ - 1 - row, z};
  }
  // The indices of the cube's face neighbours inside the drawing; returns how many.
  int32_t Neighbours(size_t i, size_t out[6]) const {
    const Cube c = CubeAt(i);
    const int32_t row = depth_ - 1 - c.y;
    const int32_t layerCells = width_ * depth_;
    int32_t n = 0;
    // Each step is checked against its own coordinate, because the index alone would wrap: i - 1
    // at x 0 is the last cell of the row above, or of the layer below.
    if (c.x > 0) out[n++] = i - 1;
    if (c.x + 1 < width_) out[n++] = i + 1;
    if (row > 0) out[n++] = i - width_;
    if (row + 1 < depth_) out[n++] = i + width_;
    if (c.z > 0) out[n++] = i - layerCells;
    if (c.z + 1 < height_) out[n++] = i + layerCells;
    return n;
  }

 private:
  int32_t width_, depth_, height_;
  std::vector<int8_t> values_;
  std::vector<uint8_t> characters_;
};

// Every piece: cells of one value that is not 0 joined through faces. The cubes of a piece
// are gathered first and sorted, so they come in reading order whatever the fill's path.
std::vector<PolycubePiece> FindPolycubePieces(const PolycubeDrawing& drawing) {
  const CubeGrid grid(drawing);
  std::vector<bool> taken(grid.Size(), false);
  std::vector<PolycubePiece> found;
  std::vector<size_t> stack;
  // Going up through the indices makes first the lowest index of its piece, so the piece takes the
  // character of its first cube, and the pieces come in the order of their first cubes.
  for (size_t first = 0; first < grid.Size(); ++first) {
    const int8_t value = grid.Value(first);
    if (value == 0 || taken[first]) continue;
    std::vector<size_t> members;
    taken[first] = true;
    stack.push_back(first);
    while (!stack.empty()) {
      const size_t i = stack.back();
      stack.pop_back();
      members.push_back(i);
      size_t next[6];
      for (int32_t k = 0, n = grid.Neighbours(i, next); k < n; ++k) {
        if (taken[next[k]] || grid.Value(next[k]) != value) continue;
        // Marked when pushed, not when popped, so a cube reached from two neighbours joins the
        // piece once.
        taken[next[k]] = true;
        stack.push_back(next[k]);
      }
    }
    std::sort(members.begin(), members.end());
    PolycubePiece piece{value, grid.Character(first), {}};
    for (size_t i : members) piece.cubes.push_back(grid.CubeAt(i));
    found.push_back(std::move(piece));
  }
  return found;
}

}  // namespace

// Compares the layer with the definitions gathered by earlier calls and adds the new ones, so
// layers must be passed in order for firstLayer_ to hold the earliest. With A=1 in layer 1 and A=2
// in layer 3, the result holds 'A', 2, layer 1 and 1. The lowest conflicting byte is the one
// returned.
std::optional<ValueConflict> LayerValues::Check(const DrawnCells& layer, int32_t number) {
  for (int byte = 0; byte < 256; ++byte) {
    if (!layer.definitions.defined[byte]) continue;
    const int8_t value = layer.definitions.value[byte];
    if (!seen_.defined[byte]) {
      seen_.defined[byte] = true;
      seen_.value[byte] = value;
      firstLayer_[byte] = number;
    } else if (seen_.value[byte] != value) {
      return ValueConflict{static_cast<uint8_t>(byte), value, firstLayer_[byte], seen_.value[byte]};
    }
  }
  return std::nullopt;
}

std::string CharacterName(uint8_t byte) {
  return byte > ' ' && byte < 0x7f ? std::string{'\'', char(byte), '\''}
                                   : "the byte " + std::to_string(byte);
}

// The cube must lie inside the drawing, as its coordinates index the layer and its values
// unchecked.
int8_t PolycubeDrawing::Value(const Cube& cube) const {
  const int32_t row = depth - 1 - cube.y;
  return layers[cube.z].values[row * width + cube.x];
}

std::vector<Cube> PolycubeDrawing::RegionCubes() const {
  std::vector<Cube> cubes;
  for (int32_t z = 0; z < Height(); ++z) {
    // Counting y down visits the rows from the top, so the cubes come in the order the cells are
    // stored.
    for (int32_t y = depth - 1; y >= 0; --y) {
      for (int32_t x = 0; x < width; ++x) {
        if (Value({x, y, z}) != 0) cubes.push_back({x, y, z});
      }
    }
  }
  return cubes;
}

std::vector<DrawingCell> CubeCells(const PolycubeDrawing& drawing, const std::vector<Cube>& cubes) {
  std::vector<DrawingCell> cells;
  cells.reserve(cubes.size());
  // The order of the cubes is kept; at depth 3 the cube (1, 0, 2) becomes row 2, column 1, layer
  // 2.
  for (const Cube& cube : cubes) cells.push_back({drawing.depth - 1 - cube.y, cube.x, cube.z});
  return cells;
}

bool IsPolycubeText(const InputText& text) {
  // Asks only whether the name occurs; its value is read and checked in ReadPolycubeDrawing.
  return FindPattern(reinterpret_cast<const uint8_t*>(LayersName), LayersNameLength,
                     text.bytes.data(), text.length, 0) >= 0;
}

PolycubeDrawing ReadPolycubeDrawing(const InputText& text) {
  const int32_t count =
      RequireKeyInteger(text, LayersName, "error: you must define PolycubeLayers");
  if (count < 1 || count > MaxPolycubeLayers) {
    Fail("error: PolycubeLayers must be from 1 to %d, not %d\n", MaxPolycubeLayers, count);
  }
  PolycubeDrawing drawing;
  LayerValues values;
  int32_t start = 0;
  for (int32_t number = 1; number <= count; ++number) {
    std::optional<DrawnCells> layer = ReadLayer(text, start, number);
    if (!layer) {
      Fail("error: layer %d is missing: PolycubeLayers=%d, and the file has %d drawing %s\n",
           number, count, number - 1, number == 2 ? "block" : "blocks");
    }
    // Layer 1 sets the size for all the others, since the cube index and the neighbour steps use
    // one width and depth throughout.
    if (number == 1) {
      drawing.width = layer->width;
      drawing.depth = layer->height;
    } else if (layer->width != drawing.width || layer->height != drawing.depth) {
      Fail("error: layer %d is %d by %d cells; layer 1 is %d by %d\n", number, layer->width,
           layer->height, drawing.width, drawing.depth);
    }
    if (std::optional<ValueConflict> c = values.Check(*layer, number)) {
      Fail("error: layer %d gives %s the value %d; layer %d gave it %d\n", number,
           CharacterName(c->byte).c_str(), c->value, c->firstLayer, c->firstValue);
    }
    start = layer->end;
    drawing.layers.push_back(std::move(*layer));
  }
  // One search beyond the last layer, so that a count set too low is reported instead of leaving
  // blocks out. A fault in such an extra block ends the run inside this call, named after layer
  // count + 1.
  if (ReadLayer(text, start, count + 1)) {
    Fail("error: layer %d: PolycubeLayers=%d, and the file has more drawing blocks\n", count + 1,
         count);
  }
  // Needs all layers in place, because a piece may pass through several.
  drawing.pieces = FindPolycubePieces(drawing);
  return drawing;
}

PolycubeSet ReadPolycubeSet(const InputText& text) {
  // Asked before the other keys are required, so a text without layers is told so even when
  // PolyminoType is missing too.
  if (!IsPolycubeText(text))
    Fail("error: no polycube drawing: its settings have no PolycubeLayers\n");
  PolycubeSet set;
  set.PolyminoType = RequireKeyInteger(text, "PolyminoType", "error: you must define PolyminoType");
  set.PolyminoSquareSize =
      RequireKeyDecimal(text, "PolyminoSquareSize", "error: you must define PolyminoSquareSize");
  set.drawing = ReadPolycubeDrawing(text);
  return set;
}

}  // namespace pieces
