// polychallenge's challenges for an arbitrary pieces file on its own cells: for puzzles small
// enough for the plain counter of the tests, every challenge made leaves exactly one way to
// place the rest, its solution, and more than one with any placed piece taken away.
#include <set>

#include "fuzz/fuzz_check.h"
#include "polychallenge/challenge_text.h"
#include "polychallenge/challenges.h"
#include "testsupport/brute_tilings.h"
#include "testsupport/test_puzzles.h"

using Cell = pieces::DrawingCell;
using Cells = std::vector<Cell>;
using polychallenge::ChallengePieces;
using polychallenge::ChallengeSettings;
using polychallenge::Completions;
using polysolve::PuzzleInput;
using testsupport::BruteCounter;

namespace {

// The cells of each piece on a grid of pieces.
std::vector<Cells> CellsOf(const polysolve::SolutionGrid& grid, int32_t pieces) {
  std::vector<Cells> cells(static_cast<size_t>(pieces));
  for (int32_t r = 0; r < grid.height; ++r) {
    for (int32_t c = 0; c < grid.width; ++c) {
      int32_t piece = grid.pieces[static_cast<size_t>(r) * grid.width + c];
      if (piece >= 0) cells[piece].push_back({r, c});
    }
  }
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputText text = testsupport::TextOf(AsText({data, size}));
  PuzzleInput input;
  bool oneSided = size % 2 == 1;
  CallEnd read = Capture([&] {
    input = polysolve::ReadPuzzleTexts("polychallenge", text, nullptr, oneSided, "fuzz");
  });
  if (!read.returned) return 0;
  // The program refuses drawings of cubes before it reads them; the plain counter tells
  // pieces of one shape apart, the search does not.
  if (input.puzzle.grid == polysolve::Grid::Cubic || input.puzzle.region.size() > 20 ||
      input.puzzle.pieceCount > 6 ||
      static_cast<int32_t>(input.puzzle.types.size()) != input.puzzle.pieceCount) {
    return 0;
  }

  Completions completions(input.puzzle);
  ChallengeSettings settings;
  settings.count = 3;
  settings.levels = 2;
  settings.seed = size;
  settings.threads = 2;
  polychallenge::ChallengeResult result = polychallenge::MakeChallenges(completions, settings);
  // The drawing itself is a tiling, so there is at least one challenge.
  FUZZ_CHECK(!result.challenges.empty());
  for (const polychallenge::Challenge& challenge : result.challenges) {
    ChallengePieces pieces = polychallenge::PiecesOf(completions, challenge);
    std::vector<Cells> solution = CellsOf(pieces.solution, input.puzzle.pieceCount);
    std::vector<Cells> placed = CellsOf(pieces.start, input.puzzle.pieceCount);
    std::set<Cell> empty;
    for (const Cells& cells : solution) empty.insert(cells.begin(), cells.end());
    for (const Cells& cells : placed) {
      for (Cell cell : cells) empty.erase(cell);
    }
    std::vector<Cells> rest;
    for (int32_t piece : pieces.toPlace) rest.push_back(input.pieces[piece]);
    std::vector<Cells> found;
    FUZZ_CHECK(BruteCounter(empty, rest, oneSided).Count(1000, &found) == 1);
    for (size_t i = 0; i < found.size(); ++i) {
      std::sort(found[i].begin(), found[i].end());
      FUZZ_CHECK(found[i] == solution[pieces.toPlace[i]]);
    }
    for (size_t piece = 0; piece < placed.size(); ++piece) {
      if (placed[piece].empty()) continue;
      std::set<Cell> more = empty;
      more.insert(placed[piece].begin(), placed[piece].end());
      std::vector<Cells> withIt = rest;
      withIt.push_back(input.pieces[piece]);
      FUZZ_CHECK(BruteCounter(more, withIt, oneSided).Count(2) == 2);
    }
  }
  return 0;
}
