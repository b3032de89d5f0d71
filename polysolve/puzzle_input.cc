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
// otherwise left alone (settings are no fault of the puzzle's).
bool ReadPolyminoType(const InputText& text, int32_t& type) {
  const textscan::SettingPlace place =
      textscan::FindSetting(text.View(), "PolyminoType", textscan::SettingNumber::Integer);
  if (!place.Readable()) return false;
  type = static_cast<int32_t>(place.value);
  return true;
}

// A polycube drawing's first block is only its bottom layer: counting it as a flat drawing
// would answer another puzzle.
void RefusePolycubes(const char* program, const InputText& text, const char* file) {
  const bool polycubes = [&] {
    FailureSubject subject(file);
    return pieces::IsPolycubeText(text);
  }();
  if (polycubes) {
    Fail("error: %s is a polycube drawing (PolycubeLayers); %s counts flat puzzles only\n", file,
         program);
  }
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
  PuzzleInput input;
  RefusePolycubes(program, text, file);
  if (region) RefusePolycubes(program, *region, regionFile);
  const pieces::DrawnPieces drawn = [&] {
    FailureSubject subject(file);
    return pieces::ReadDrawnPieces(text, 1.0);
  }();
  input.hasPolyminoType = ReadPolyminoType(text, input.polyminoType);
  const std::vector<Piece>& found = drawn.pieces;
  if (found.empty()) Fail("error: %s has no pieces in its drawing\n", file);
  if (static_cast<int32_t>(found.size()) > MaxPuzzlePieces) {
    Fail("error: %s has %d pieces; %s solves puzzles of at most %d\n", file,
         static_cast<int>(found.size()), program, MaxPuzzlePieces);
  }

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
  const pieces::DrawnCells& cellsOf = region ? regionDrawing : drawn.drawing;
  std::vector<DrawingCell> cells;
  for (int32_t r = 0; r < cellsOf.height; ++r) {
    for (int32_t c = 0; c < cellsOf.width; ++c) {
      if (cellsOf.values[r * cellsOf.width + c] != 0) cells.push_back({r, c});
    }
  }
  input.puzzle = MakePuzzle(pieceCells, cells, oneSided);
  input.pieces = std::move(pieceCells);
  return input;
}

}  // namespace polysolve
