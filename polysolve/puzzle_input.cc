/*
 * Turns one or two input texts into a PuzzleInput: the pieces, the region, the puzzle made from
 * both, and the text and style needed to write a solution back in the form of the file it came
 * from. ReadPuzzleInput loads the files and passes them to ReadPuzzleTexts, which sends a drawing
 * of cubes to ReadPolycubeTexts and reads a flat one itself. On both paths one loop fills the
 * pieces' cells, their characters and their names, so that an index means the same piece in all of
 * them. SolutionFileText later joins the saved text around a printed block.
 */
#include "polysolve/puzzle_input.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "pieces/drawn_pieces.h"
#include "pieces/polycube_drawing.h"
#include "textscan/input_text.h"
#include "textscan/run_end.h"
#include "textscan/setting_place.h"

namespace polysolve {

using pieces::DrawingCell;
using pieces::Piece;

namespace {

// FILE's PolyminoType, for a note only: read as piecegen reads it when it can be, and
// otherwise left alone (settings are no fault of polysolve's).
bool ReadPolyminoType(const InputText& text, int32_t& type) {
  const textscan::SettingPlace place =
      textscan::FindSetting(text.View(), "PolyminoType", textscan::SettingNumber::Integer);
  // A value that is absent or not an integer, such as PolyminoType=x, leaves type as it was and
  // the caller's hasPolyminoType false.
  if (!place.Readable()) return false;
  type = static_cast<int32_t>(place.value);
  return true;
}

void CheckPieceCount(const char* program, size_t count, const char* file) {
  if (count == 0) Fail("error: %s has no pieces in its drawing\n", file);
  // 64 pieces pass and 65 do not. Both readers check this before MakePuzzle, so a puzzle built
  // here has from 1 to 64 pieces.
  if (static_cast<int32_t>(count) > MaxPuzzlePieces) {
    Fail("error: %s has %d pieces; %s solves puzzles of at most %d\n", file,
         static_cast<int>(count), program, MaxPuzzlePieces);
  }
}

// The cells of a flat drawing whose value is not 0, row by row.
std::vector<DrawingCell> FilledCells(const pieces::DrawnCells& drawing) {
  std::vector<DrawingCell> cells;
  for (int32_t r = 0; r < drawing.height; ++r) {
    for (int32_t c = 0; c < drawing.width; ++c) {
      // Values lie row by row: at width 4, row 1 and column 2 are at index 6. A negative value
      // fills its cell too; only 0 leaves it out. With no layer given, the cells lie in layer 0.
      if (drawing.values[r * drawing.width + c] != 0) cells.push_back({r, c});
    }
  }
  return cells;
}

bool IsPolycubeFile(const InputText& text, const char* file) {
  FailureSubject subject(file);
  return pieces::IsPolycubeText(text);
}

// How a drawing of cubes draws its solutions: the first layer's line of definitions when it
// defines every character of the drawing, else one line that defines them all (a character
// keeps its value in every layer).
void StyleOfCubes(const InputText& text, const pieces::PolycubeDrawing& drawing,
                  DrawingStyle& style) {
  // Gathers what any layer defines. A character defined in several layers is simply written again,
  // as its value is the same in each.
  CharMap all{};
  for (const pieces::DrawnCells& layer : drawing.layers) {
    for (int byte = 0; byte < 256; ++byte) {
      if (!layer.definitions.defined[byte]) continue;
      all.defined[byte] = true;
      all.value[byte] = layer.definitions.value[byte];
    }
  }
  const CharMap& first = drawing.layers[0].definitions;
  style.definitions = first;
  style.definitionLine.assign(text.bytes.begin() + first.lineStart,
                              text.bytes.begin() + first.lineEnd);
  // The first layer's characters are a subset of all, so equal tables mean that its line lacks
  // nothing and can be kept as written.
  if (std::equal(all.defined, all.defined + 256, first.defined)) return;
  style.definitions = all;
  style.definitionLine = "start2d";
  // Characters come out in byte order, whatever their order in the file: A=1, B=2 and .=0 give
  // "start2d .=0 A=1 B=2".
  for (int byte = '!'; byte < 127; ++byte) {
    if (!all.defined[byte]) continue;
    style.definitionLine += ' ';
    style.definitionLine += static_cast<char>(byte);
    style.definitionLine += '=' + std::to_string(all.value[byte]);
  }
}

// FILE's text around its layers, for writing a solution of `layers` layers as a whole input:
// before the first layer's line and after the last "end2d" line, with PolycubeLayers giving
// the solution's count (standing before the first layer when it stood between layers).
void TextAroundLayers(const InputText& text, const pieces::PolycubeDrawing& drawing, int32_t layers,
                      PuzzleInput& input) {
  const char* bytes = reinterpret_cast<const char*>(text.bytes.data());
  const int32_t begin = drawing.layers.front().definitions.lineStart;
  int32_t after = drawing.layers.back().end;
  while (after < text.length && text.bytes[after] != '\n') ++after;
  // Steps past the newline, so that textAfter starts on a fresh line. When the text ends without
  // one, after is already the text's length and textAfter is empty.
  if (after < text.length) ++after;
  input.textBefore.assign(bytes, bytes + begin);
  input.textAfter.assign(bytes + after, bytes + text.length);
  const textscan::SettingPlace place =
      textscan::FindSetting(text.View(), "PolycubeLayers", textscan::SettingNumber::Integer);
  const std::string count = std::to_string(layers);
  // The place counts from the start of the whole text, as textBefore does. In "PolycubeLayers=2\n"
  // followed by the first layer, the value runs from 15 to 16 and begin is 17, so it is replaced
  // in textBefore.
  if (place.valueEnd <= begin) {
    input.textBefore.replace(place.valueStart, place.valueEnd - place.valueStart, count);
  } else if (place.valueStart >= after) {
    // textAfter begins at after, so the offset is shifted by that much.
    input.textAfter.replace(place.valueStart - after, place.valueEnd - place.valueStart, count);
  } else {
    // The text between layers goes into neither string, and a setting found there would be lost
    // with it; a new line stands in for it.
    input.textBefore += "PolycubeLayers=" + count + "\n";
  }
}

// The pieces and the region of a puzzle of cubes. A flat REGION is one layer of cubes.
PuzzleInput ReadPolycubeTexts(const char* program, const InputText& text, const InputText* region,
                              bool oneSided, const char* file, const char* regionFile) {
  PuzzleInput input;
  // The lambda limits the FailureSubject to the reading of the drawing; CheckPieceCount puts the
  // file's name in its messages itself.
  const pieces::PolycubeDrawing drawing = [&] {
    FailureSubject subject(file);
    return pieces::ReadPolycubeDrawing(text);
  }();
  input.hasPolyminoType = ReadPolyminoType(text, input.polyminoType);
  CheckPieceCount(program, drawing.pieces.size(), file);
  for (const pieces::PolycubePiece& piece : drawing.pieces) {
    input.pieces.push_back(pieces::CubeCells(drawing, piece.cubes));
    input.style.pieceCharacter.push_back(piece.character);
    input.names.push_back(pieces::PieceNameInText(piece.character, piece.value));
  }
  std::vector<DrawingCell> cells;
  if (!region) {
    cells = pieces::CubeCells(drawing, drawing.RegionCubes());
  } else if (IsPolycubeFile(*region, regionFile)) {
    FailureSubject subject(regionFile);
    const pieces::PolycubeDrawing regionDrawing = pieces::ReadPolycubeDrawing(*region);
    cells = pieces::CubeCells(regionDrawing, regionDrawing.RegionCubes());
  } else {
    FailureSubject subject(regionFile);
    cells = FilledCells(pieces::ReadDrawnCells(*region));
  }
  input.puzzle = MakePuzzle(input.pieces, cells, oneSided, Grid::Cubic);
  StyleOfCubes(text, drawing, input.style);
  // The count comes from the region, not from FILE's drawing: cells in layers 2 to 4 give 3, and a
  // flat REGION gives 1. An empty region takes 1 directly, since subtracting the untouched limits
  // would overflow.
  int32_t low = INT32_MAX, high = INT32_MIN;
  for (const DrawingCell& cell : cells)
    low = std::min(low, cell.layer), high = std::max(high, cell.layer);
  TextAroundLayers(text, drawing, cells.empty() ? 1 : high - low + 1, input);
  return input;
}

}  // namespace

std::string SolutionFileText(const PuzzleInput& input, std::string_view block) {
  // Drops the block's first line, so the block must start with its PolycubeLayers line and not
  // with a blank one. Without any newline, find's npos plus 1 wraps to 0 and nothing is removed.
  if (input.puzzle.grid == Grid::Cubic) block.remove_prefix(block.find('\n') + 1);
  return input.textBefore + std::string(block) + input.textAfter;
}

PuzzleInput ReadPuzzleInput(const char* program, const char* file, const char* region,
                            bool oneSided) {
  InputText text = LoadInputTextOrFail(file);
  if (!region) return ReadPuzzleTexts(program, text, nullptr, oneSided, file);
  // Loaded after FILE and held in this scope, because ReadPuzzleTexts gets only a pointer to it.
  InputText regionText = LoadInputTextOrFail(region);
  return ReadPuzzleTexts(program, text, &regionText, oneSided, file, region);
}

PuzzleInput ReadPuzzleTexts(const char* program, const InputText& text, const InputText* region,
                            bool oneSided, const char* file, const char* regionFile) {
  // FILE's kind decides the grid. Cubes accept a flat REGION as one layer, but flat pieces with a
  // REGION of cubes are refused below.
  if (IsPolycubeFile(text, file))
    return ReadPolycubeTexts(program, text, region, oneSided, file, regionFile);
  if (region && IsPolycubeFile(*region, regionFile)) {
    Fail(
        "error: %s is a drawing of cubes (PolycubeLayers) and %s a flat one; draw the pieces "
        "as cubes too\n",
        regionFile, file);
  }
  PuzzleInput input;
  const pieces::DrawnPieces drawn = [&] {
    FailureSubject subject(file);
    return pieces::ReadDrawnPieces(text, 1.0);
  }();
  input.hasPolyminoType = ReadPolyminoType(text, input.polyminoType);
  const std::vector<Piece>& found = drawn.pieces;
  CheckPieceCount(program, found.size(), file);

  DrawingStyle& style = input.style;
  const CharMap& definitions = drawn.drawing.definitions;
  style.definitionLine.assign(text.bytes.begin() + definitions.lineStart,
                              text.bytes.begin() + definitions.lineEnd);
  style.definitions = definitions;
  const char* bytes = reinterpret_cast<const char*>(text.bytes.data());
  // Stops before the line of definitions, because the solution's block takes the place of the
  // whole drawing, from that line through the end of its last.
  input.textBefore.assign(bytes, bytes + definitions.lineStart);
  int32_t after = drawn.drawing.end;
  while (after < text.length && text.bytes[after] != '\n') ++after;
  if (after < text.length) ++after;
  input.textAfter.assign(bytes + after, bytes + text.length);
  std::vector<std::vector<DrawingCell>> pieceCells;
  for (size_t i = 0; i < found.size(); ++i) {
    pieceCells.push_back(found[i].cells);
    const uint8_t character = drawn.Character(i);
    style.pieceCharacter.push_back(character);
    input.names.push_back(pieces::PieceNameInText(character, found[i].value));
  }

  const pieces::DrawnCells regionDrawing = [&] {
    if (!region) return pieces::DrawnCells{};
    FailureSubject subject(regionFile);
    return pieces::ReadDrawnCells(*region);
  }();
  // Without REGION the filled cells of FILE's own drawing are the region, and regionDrawing stays
  // empty and unused.
  const std::vector<DrawingCell> cells = FilledCells(region ? regionDrawing : drawn.drawing);
  input.puzzle = MakePuzzle(pieceCells, cells, oneSided);
  // Moved only now, since MakePuzzle reads pieceCells just above.
  input.pieces = std::move(pieceCells);
  return input;
}

}  // namespace polysolve
