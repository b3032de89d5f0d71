// polysolve_matrix FILE [REGION] [--one-sided]: writes the exact-cover matrix that polysolve
// searches, for other exact-cover solvers to solve the same problem (bench/polysolve_bench.py).
//
// The matrix is the one after symmetry breaking: the rows of the piece placed first are cut
// down to its representatives, as in polysolve. Its exact covers are polysolve's distinct
// solutions when no representative is fixed by a symmetry of the region; the line on standard
// error says how many are. Every piece must have a shape of its own.
#include <cstdio>
#include <cstring>

#include "polysolve/cover_matrix.h"
#include "polysolve/puzzle_input.h"
#include "polysolve/symmetry_break.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

using polysolve::BreakSymmetry;
using polysolve::BuildCoverMatrix;
using polysolve::CoverMatrix;
using polysolve::ExportCoverMatrix;
using polysolve::PieceType;
using polysolve::PuzzleInput;
using polysolve::ReadPuzzleInput;
using polysolve::SymmetryBreak;

int main(int argc, char** argv) {
  const char* files[2] = {nullptr, nullptr};
  bool oneSided = false;
  int fileCount = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--one-sided") == 0) {
      oneSided = true;
    } else if (fileCount < 2) {
      files[fileCount++] = argv[i];
    }
  }
  if (fileCount == 0) {
    std::fputs("usage: polysolve_matrix FILE [REGION] [--one-sided]\n", stderr);
    return 2;
  }
  PuzzleInput input = ReadPuzzleInput("polysolve_matrix", files[0], files[1], oneSided);
  for (const PieceType& type : input.puzzle.types) {
    if (type.pieces.size() != 1) Fail("error: pieces of one shape are not supported here\n");
  }
  CoverMatrix matrix = BuildCoverMatrix(input.puzzle);
  SymmetryBreak symmetry = BreakSymmetry(input.puzzle, matrix);
  std::vector<int32_t> rows;
  for (int32_t row = 0; row < matrix.Rows(); ++row) {
    if (matrix.type[row] != symmetry.firstType) rows.push_back(row);
  }
  rows.insert(rows.begin(), symmetry.firstRows.begin(), symmetry.firstRows.end());
  int fixed = 0;
  for (const auto& stabilizer : symmetry.stabilizers) fixed += stabilizer.empty() ? 0 : 1;
  std::fprintf(stderr, "%d rows, %d items; %d of the first piece's %d rows fixed by a symmetry\n",
               static_cast<int>(rows.size()),
               matrix.cellCount + static_cast<int>(input.puzzle.types.size()), fixed,
               static_cast<int>(symmetry.firstRows.size()));
  WriteText(ExportCoverMatrix(input.puzzle, matrix, rows));
  FinishRun();
}
