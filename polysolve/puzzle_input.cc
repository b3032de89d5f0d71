#include "polysolve/puzzle_input.h"

#include <cstdint>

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
  if (!place.Readable()) return false;
  type = static_cast<int32_t>(place.value);
  return true;
}

void CheckPieceCount(const char* program, size_t count, const char* file) {
  if (count == 0) Fail("error: %s has no pieces in its drawing\n", file);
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
      if (drawing.values[r * drawing.width + c] != 0) cells.push_back({r, c});
    }
  }
  return cells;
}

bool IsPolycubeFile(const InputText& text, const char* file) {
  FailureSubject subject(file);
  return pieces::IsPolycubeText(text);
}

// The pieces and the region of a puzzle of cubes. A flat REGION is one layer of cubes.
PuzzleInput ReadPolycubeTexts(const char* program, const InputText& text, const InputText* region,
                              bool oneSided, const char* file, const char* regionFile) {
  PuzzleInput input;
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
  return input;
}

}  // namespace

PuzzleInput ReadPuzzleInput(const char* program, const char* file, const char* region,
                            bool oneSided) {
  InputText text = LoadInputTextOrFail(file);
  if (!region) return ReadPuzzleTexts(program, text, nullptr, oneSided, file);
  InputText regionText = LoadInputTextOrFail(region);
  return ReadPuzzleTexts(program, text, &regionText, oneSided, file, region);
}

PuzzleInput ReadPuzzleTexts(const char* program, const InputText& text, const InputText* region,
                            bool oneSided, const char* file, const char* regionFile) {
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
  const std::vector<DrawingCell> cells = FilledCells(region ? regionDrawing : drawn.drawing);
  input.puzzle = MakePuzzle(pieceCells, cells, oneSided);
  input.pieces = std::move(pieceCells);
  return input;
}

}  // namespace polysolve
