/*
 * Reads one layer out of a text that stacks several drawing blocks, and edits such a text by
 * splicing whole blocks in or out. Reading walks the blocks upwards from the bottom one, starting
 * each search where the last block ended, and checks them against the layer count, the first
 * block's size and the character values of the layers below. The edits work on the raw bytes
 * around a block and rewrite the count last, in the text already spliced, because the splice can
 * shift its position.
 */
#include "pieces/design_layers.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "pieces/polycube_drawing.h"
#include "textscan/run_end.h"
#include "textscan/setting_place.h"

namespace pieces {

namespace {

constexpr std::string_view LayersName = "PolycubeLayers";

std::string_view Bytes(const InputText& text) {
  return {reinterpret_cast<const char*>(text.bytes.data()), static_cast<size_t>(text.length)};
}

// The zero byte pushed at the end is not counted in length.
InputText TextFrom(std::string_view content) {
  InputText text;
  text.bytes.assign(content.begin(), content.end());
  text.bytes.push_back(0);
  text.length = static_cast<int32_t>(content.size());
  return text;
}

DrawingProblem LayersProblem(int32_t lineStart, int32_t lineEnd, std::string message) {
  return {DrawingProblem::Kind::Layers, 0, lineStart, lineEnd, 0, std::move(message)};
}

DrawingProblem AtLayer(const DrawnCells& layer, std::string message) {
  return LayersProblem(layer.definitions.lineStart, layer.definitions.lineEnd, std::move(message));
}

std::string CellsBy(const DrawnCells& layer) {
  return std::to_string(layer.width) + " by " + std::to_string(layer.height) + " cells";
}

// Where the block's text ends: after the line break of its end2d line, or at the text's end.
size_t BlockEnd(std::string_view text, const DrawnCells& block) {
  // The end of a block is the start of its end2d keyword, so whatever else stands on that line
  // belongs to the block.
  const size_t lineBreak = text.find('\n', static_cast<size_t>(block.end));
  return lineBreak == std::string_view::npos ? text.size() : lineBreak + 1;
}

// The text with PolycubeLayers set to count, where the programs read it.
std::string WithCount(const InputText& text, std::string_view bytes, int32_t count) {
  // The place is found in text but cuts bytes, so both must hold the same content.
  const textscan::SettingPlace place =
      textscan::FindSetting(text.View(), LayersName, textscan::SettingNumber::Integer);
  return std::string(bytes.substr(0, place.valueStart)) + std::to_string(count) +
         std::string(bytes.substr(place.valueEnd));
}

// An empty layer of the model's size and definitions, with a character of value 0 added to
// them where none stands for it.
std::string EmptyBlock(std::string_view text, const DrawnCells& model) {
  const CharMap& map = model.definitions;
  // A trailing CR or blank is dropped so that a definition can follow after one space; the new
  // block's lines end in a plain LF.
  std::string line(text.substr(map.lineStart, map.lineEnd - map.lineStart));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  constexpr int Dot = '.';
  // A dot that already means 0 is preferred, then the first printable character that does; -1
  // means none is found yet.
  int empty = map.defined[Dot] && map.value[Dot] == 0 ? Dot : -1;
  for (int byte = '!'; byte < 0x7f && empty < 0; ++byte) {
    if (map.defined[byte] && map.value[byte] == 0) empty = byte;
  }
  if (empty < 0) {
    // The dot where it is free, else the first free character.
    empty = map.defined[Dot] ? -1 : Dot;
    // If the dot is itself a piece, as in .=1, and ! is undefined, the line gains " !=0".
    for (int byte = '!'; byte < 0x7f && empty < 0; ++byte) {
      if (!map.defined[byte]) empty = byte;
    }
    if (empty < 0) Fail("error: every character is a piece: none is left for an empty cell\n");
    line += std::string(" ") + char(empty) + "=0";
  }
  const std::string row = std::string(model.width, char(empty)) + "\n";
  std::string block = line + "\n";
  for (int32_t r = 0; r < model.height; ++r) block += row;
  return block + "end2d\n";
}

}  // namespace

LayerReading ReadDesignLayer(const InputText& text, int32_t layer) {
  LayerReading out;
  // Here layers stays 0, layer stays 1 and no characters are gathered.
  if (!IsPolycubeText(text) || !IsText(text.View())) {
    out.reading = ReadDesignDrawing(text);
    return out;
  }
  const textscan::SettingPlace count =
      textscan::FindSetting(text.View(), LayersName, textscan::SettingNumber::Integer);
  // The range check comes before the cast and bounds the loop below.
  if (!count.Readable() || count.value < 1 || count.value > MaxPolycubeLayers) {
    out.reading.problem =
        LayersProblem(count.lineStart, count.lineEnd,
                      "PolycubeLayers must be a whole number from 1 to " +
                          std::to_string(MaxPolycubeLayers) + ", written as PolycubeLayers=3");
    return out;
  }
  out.layers = static_cast<int32_t>(count.value);
  out.layer = std::clamp(layer, 1, out.layers);
  LayerValues values;
  std::optional<DrawnCells> first;
  int32_t start = 0;
  // One pass beyond the count looks for a surplus block: with two layers, pass 3 should find none
  // and break.
  for (int32_t number = 1; number <= out.layers + 1; ++number) {
    DesignReading block = ReadDesignDrawing(text, start);
    if (block.problem) {
      block.problem->message = "Layer " + std::to_string(number) + ": " + block.problem->message;
      out.reading = {std::nullopt, std::move(block.problem)};
      return out;
    }
    // A missing block is ruled out first, as the later branches dereference the drawing. With a
    // count of 3 and two blocks, pass 3 reports 2 blocks.
    std::optional<DrawingProblem> problem;
    if (!block.drawing && number <= out.layers) {
      problem =
          LayersProblem(count.lineStart, count.lineEnd,
                        "PolycubeLayers=" + std::to_string(out.layers) + ", and the text has " +
                            std::to_string(number - 1) + " drawing blocks");
    } else if (!block.drawing) {
      break;
    } else if (number > out.layers) {
      problem = AtLayer(*block.drawing,
                        "This block is one too many: PolycubeLayers=" + std::to_string(out.layers));
    } else if (first &&
               (block.drawing->width != first->width || block.drawing->height != first->height)) {
      problem =
          AtLayer(*block.drawing, "Layer " + std::to_string(number) + " is " +
                                      CellsBy(*block.drawing) + "; layer 1 is " + CellsBy(*first));
    } else if (std::optional<ValueConflict> c = values.Check(*block.drawing, number)) {
      problem =
          AtLayer(*block.drawing,
                  "Layer " + std::to_string(number) + " gives " + CharacterName(c->byte) +
                      " the value " + std::to_string(c->value) + "; layer " +
                      std::to_string(c->firstLayer) + " gave it " + std::to_string(c->firstValue));
    }
    if (problem) {
      // Replacing the whole reading also drops the requested layer's drawing if an earlier pass
      // had stored it.
      out.reading = {std::nullopt, std::move(problem)};
      return out;
    }
    start = block.drawing->end;
    // The first block is copied before the next line may move it away; its size is the measure for
    // the later layers.
    if (!first) first = block.drawing;
    if (number == out.layer) out.reading.drawing = std::move(block.drawing);
  }
  out.characters = values.Seen();
  return out;
}

std::string WithLayerAdded(const InputText& text, int32_t below) {
  const std::string_view bytes = Bytes(text);
  if (!IsPolycubeText(text)) {
    const DrawnCells only = ReadDrawnCells(text);
    // The count of 1 written below would not fit a second block.
    if (FindDrawnCells(text, nullptr, only.end)) {
      Fail("error: a drawing of more than one block cannot take layers\n");
    }
    const size_t at = only.definitions.lineStart;
    // With the setting in front of the block, the call below takes the polycube path, which raises
    // the count to 2.
    const std::string layered = std::string(bytes.substr(0, at)) + std::string(LayersName) +
                                "=1\n" + std::string(bytes.substr(at));
    return WithLayerAdded(TextFrom(layered), below);
  }
  const PolycubeDrawing drawing = ReadPolycubeDrawing(text);
  below = std::clamp(below, 0, drawing.Height());
  // The model is the layer just beneath the new one, or the bottom layer when below is 0.
  const DrawnCells& model = drawing.layers[std::max(below, 1) - 1];
  size_t at = below == 0 ? model.definitions.lineStart : BlockEnd(bytes, model);
  std::string block = EmptyBlock(bytes, model);
  // A text that ends right after end2d has no line break there, and the new start2d must begin its
  // own line.
  if (at > 0 && bytes[at - 1] != '\n') block.insert(0, "\n");
  const std::string added =
      std::string(bytes.substr(0, at)) + block + std::string(bytes.substr(at));
  // The height was read before the splice, hence the one added.
  return WithCount(TextFrom(added), added, drawing.Height() + 1);
}

std::string WithLayerRemoved(const InputText& text, int32_t layer) {
  const std::string_view bytes = Bytes(text);
  const PolycubeDrawing drawing = ReadPolycubeDrawing(text);
  if (drawing.Height() == 1) Fail("error: a polycube drawing keeps at least one layer\n");
  const DrawnCells& gone = drawing.layers[std::clamp(layer, 1, drawing.Height()) - 1];
  // The cut runs from the start2d line through the end2d line, so text between blocks stays.
  const std::string removed = std::string(bytes.substr(0, gone.definitions.lineStart)) +
                              std::string(bytes.substr(BlockEnd(bytes, gone)));
  return WithCount(TextFrom(removed), removed, drawing.Height() - 1);
}

}  // namespace pieces
