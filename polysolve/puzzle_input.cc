#include "polysolve/puzzle_input.h"

#include <cstdint>

#include "pieces/piece_scan.h"
#include "textscan/input_text.h"
#include "textscan/object2d.h"
#include "textscan/run_end.h"

namespace polysolve {

using pieces::DrawingCell;
using pieces::FindPieces;
using pieces::Piece;

namespace {

// The drawing's cells: read once for the pieces, and again for a region of its own.
int8_t Cells[MaxObjectCells];
uint8_t Characters[MaxObjectCells];

std::string PieceName(uint8_t character, int8_t value) {
  if (character > ' ' && character < 127) return std::string(1, static_cast<char>(character));
  return "of value " + std::to_string(value);
}

}  // namespace

PuzzleInput ReadPuzzleInput(const char* file, const char* region, bool oneSided) {
  InputText text = LoadInputTextOrFail(file);
  if (!region) return ReadPuzzleTexts(text, nullptr, oneSided, file);
  InputText regionText = LoadInputTextOrFail(region);
  return ReadPuzzleTexts(text, &regionText, oneSided, file, region);
}

PuzzleInput ReadPuzzleTexts(const InputText& text, const InputText* region, bool oneSided,
                            const char* file, const char* regionFile) {
  PuzzleInput input;
  CharMap definitions{};
  {
    FailureSubject subject(file);
    ReadDrawingOrFail(text, Cells, Characters, &definitions);
  }
  int32_t width = Object2DWidth, height = Object2DHeight;
  std::vector<Piece> found = FindPieces(Cells, width, height, 1.0);
  if (found.empty()) Fail("error: %s has no pieces in its drawing\n", file);
  if (static_cast<int32_t>(found.size()) > MaxPuzzlePieces) {
    Fail("error: %s has %d pieces; polysolve solves puzzles of at most %d\n", file,
         static_cast<int>(found.size()), MaxPuzzlePieces);
  }

  DrawingStyle& style = input.style;
  style.definitionLine.assign(text.bytes.begin() + definitions.lineStart,
                              text.bytes.begin() + definitions.lineEnd);
  std::copy(std::begin(definitions.defined), std::end(definitions.defined), style.defined);
  std::copy(std::begin(definitions.value), std::end(definitions.value), style.value);
  std::vector<std::vector<GridCell>> pieces;
  for (const Piece& piece : found) {
    std::vector<GridCell> cells;
    for (const DrawingCell& cell : piece.cells) cells.push_back({cell.row, cell.column});
    pieces.push_back(std::move(cells));
    const DrawingCell& first = piece.cells[0];
    uint8_t character = Characters[first.row * width + first.column];
    style.pieceCharacter.push_back(character);
    input.names.push_back(PieceName(character, piece.value));
  }

  std::vector<GridCell> cells;
  if (region) {
    FailureSubject subject(regionFile);
    ReadDrawingOrFail(*region, Cells);
    width = Object2DWidth;
    height = Object2DHeight;
  }
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      if (Cells[r * width + c] != 0) cells.push_back({r, c});
    }
  }
  input.puzzle = MakePuzzle(pieces, cells, oneSided);
  input.pieces = std::move(pieces);
  return input;
}

}  // namespace polysolve
