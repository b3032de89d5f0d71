// The layers of a design's text as the designer page works on them: one layer's block read
// with everything wrong anywhere in the drawing told as a problem for the designer, and the
// text with a layer added or removed. A flat drawing is a design without PolycubeLayers.
#pragma once

#include <cstdint>
#include <string>

#include "pieces/drawing_problem.h"
#include "textscan/input_text.h"

namespace pieces {

struct LayerReading {
  // PolycubeLayers as the text gives it; 0 for a flat drawing, and where it cannot be read.
  int32_t layers = 0;
  // The layer read, 1 the bottom one: the one asked for, within 1 to layers.
  int32_t layer = 1;
  // That layer's block (a flat drawing's first block), or the first thing wrong with the
  // drawing: a fault inside a block (its message after "Layer N: "), or one between the
  // layers and their count (Kind::Layers, at the line of the layer or the setting at fault).
  DesignReading reading;
  // The drawing characters of every layer together, with their values, where all layers
  // read: one colour to a character in all of them.
  CharMap characters{};
};

LayerReading ReadDesignLayer(const InputText& text, int32_t layer);

// The text with an empty layer above layer below (0: at the bottom), of the same definitions
// with a character of value 0 for its cells, and PolycubeLayers one more. A flat drawing of
// one block becomes a polycube drawing of two layers, its block the bottom one. A drawing
// that does not read ends the run with the readers' message.
std::string WithLayerAdded(const InputText& text, int32_t below);

// The text without layer's block (1 the bottom one), and PolycubeLayers one less; a drawing
// of one layer keeps it, and ends the run with a message.
std::string WithLayerRemoved(const InputText& text, int32_t layer);

}  // namespace pieces
