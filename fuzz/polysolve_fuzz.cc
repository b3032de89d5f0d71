// polysolve on an arbitrary pieces file: reading it ends in a puzzle or in one message; a
// quick answer of 0 is right; and for puzzles small enough for the brute-force counter of the
// tests, flat or of cubes, the search on two threads counts what brute force counts, and every
// flat solution it keeps reads back as a tiling of the region.
#include "fuzz/fuzz_check.h"
#include "pieces/piece_scan.h"
#include "polysolve/solution_drawing.h"
#include "testsupport/test_puzzles.h"
#include "textscan/object2d.h"

namespace brute = testsupport::brute;
using pieces::FindPieces;
using pieces::Piece;
using polysolve::MaxPuzzlePieces;
using polysolve::Puzzle;
using polysolve::PuzzleInput;
using polysolve::QuickImpossibility;
using polysolve::ReadPuzzleTexts;
using polysolve::SolutionDrawing;
using testsupport::BruteCount;
using testsupport::BruteForce;
using testsupport::Solved;
using testsupport::SolvedPuzzle;
using testsupport::TextOf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputText text = TextOf(AsText({data, size}));
  PuzzleInput input;
  CallEnd read =
      Capture([&] { input = ReadPuzzleTexts("polysolve", text, nullptr, size % 2 == 1, "fuzz"); });
  if (!read.returned) {
    FUZZ_CHECK(read.status == 1 && !read.output.empty());
    return 0;
  }
  const Puzzle& puzzle = input.puzzle;
  FUZZ_CHECK(puzzle.pieceCount >= 1 && puzzle.pieceCount <= MaxPuzzlePieces);
  // The region is the pieces' own cells: the areas always agree.
  FUZZ_CHECK(static_cast<int32_t>(puzzle.region.size()) == puzzle.pieceArea);
  if (puzzle.region.size() > 20 || puzzle.pieceCount > 8) return 0;

  BruteCount brute = BruteForce(input);
  std::string quick = QuickImpossibility(puzzle, input.names);
  FUZZ_CHECK(brute.distinct >= 1);  // the drawing itself is a solution
  FUZZ_CHECK(quick.empty());
  SolvedPuzzle solved = Solved(std::move(input), 2, 3);
  FUZZ_CHECK(solved.result.solutions == brute.distinct);
  FUZZ_CHECK(solved.result.tilings == brute.tilings);

  // Solutions in space are drawn in layers, which the tests read back through their own reader.
  if (solved.input.puzzle.grid == polysolve::Grid::Cubic) return 0;
  static int8_t cells[MaxObjectCells];
  for (const auto& rows : solved.kept) {
    std::string block =
        SolutionDrawing(solved.input.puzzle, solved.matrix, rows, solved.input.style);
    CallEnd back = Capture([&] { ReadDrawingOrFail(TextOf(block), cells); });
    FUZZ_CHECK(back.returned);
    std::vector<Piece> pieces = FindPieces(cells, Object2DWidth, Object2DHeight, 1.0);
    FUZZ_CHECK(static_cast<int32_t>(pieces.size()) == solved.input.puzzle.pieceCount);
  }
  return 0;
}
