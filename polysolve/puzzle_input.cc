#include "polysolve/puzzle_input.h"

#include <cstdint>

#include "pieces/drawn_pieces.h"
#include "textscan/input_text.h"
#include "textscan/key_lookup.h"
#include "textscan/run_end.h"

namespace polysolve {

using pieces::DrawingCell;
using pieces::Piece;

PuzzleInput ReadPuzzleInput(const char* file, const char* region, bool oneSided) {
  InputText text = LoadInputTextOrFail(file);
  if (!region) return ReadPuzzleTexts(text, nullptr, oneSided, file);
  InputText regionText = LoadInputTextOrFail(region);
  return ReadPuzzleTexts(text, &regionText, oneSided, file, region);
}

PuzzleInput ReadPuzzleTexts(const InputText& text, const InputText* region, bool oneSided,
                            const char* file, const char* regionFile) {
  PuzzleInput input;
  const pieces::DrawnPieces drawn = [&] {
    FailureSubject subject(file);
    return pieces::ReadDrawnPieces(text, 1.0);
  }();
  {
    FailureSubject subject(file);
    static constexpr char Name[] = "PolyminoType";
    input.hasPolyminoType =
        ReadKeyInteger(Name, sizeof Name - 1, text.bytes.data(), text.length, 0) >= 0;
    if (input.hasPolyminoType) input.polyminoType = LastKeyInteger;
  }
  const std::vector<Piece>& found = drawn.pieces;
  if (found.empty()) Fail("error: %s has no pieces in its drawing\n", file);
  if (static_cast<int32_t>(found.size()) > MaxPuzzlePieces) {
    Fail("error: %s has %d pieces; polysolve solves puzzles of at most %d\n", file,
         static_cast<int>(found.size()), MaxPuzzlePieces);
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
