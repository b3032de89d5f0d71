#include "polysolve/run.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "cli/interrupt.h"
#include "polysolve/command_line.h"
#include "polysolve/cover_matrix.h"
#include "polysolve/distinct_solutions.h"
#include "polysolve/exact_cover_search.h"
#include "polysolve/parallel_solve.h"
#include "polysolve/progress_line.h"
#include "polysolve/puzzle_input.h"
#include "polysolve/solution_drawing.h"
#include "polysolve/symmetry_break.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace polysolve {

namespace {

void WriteLine(const std::string& line) { WriteText(line + "\n"); }

// The status once the output is written: the given one, or 1 when standard output failed.
int Finished(int status) {
  if (!FlushOutput()) {
    std::fputs("error: standard output could not be written\n", stderr);
    return 1;
  }
  return status;
}

std::string Symmetries(size_t count, bool oneSided) {
  if (count == 1) return "the region has no symmetry";
  return "the region has " + std::to_string(count) + " symmetries (" +
         (oneSided ? "rotations" : "rotations and reflections") + ")";
}

}  // namespace

int RunPolysolve(int argc, char** argv) {
  Command command = ParseCommandLine(argc, argv);
  switch (command.kind) {
    case CommandKind::Help:
      WriteText(HelpText());
      return Finished(0);
    case CommandKind::Version:
      WriteLine(VersionLine);
      return Finished(0);
    case CommandKind::UsageError:
      std::fprintf(stderr, "%s\n", command.error.c_str());
      return 2;
    case CommandKind::Solve:
      break;
  }
  const Options& options = command.options;
  PuzzleInput input = ReadPuzzleInput(options.file, options.region, options.oneSided);
  const Puzzle& puzzle = input.puzzle;

  std::string impossible = QuickImpossibility(puzzle, input.names);
  if (!impossible.empty()) {
    WriteLine("0 solutions");
    WriteLine(impossible);
    return Finished(0);
  }
  CoverMatrix matrix = BuildCoverMatrix(puzzle);
  if (matrix.tooLarge) {
    Fail(
        "error: the search is too large: the placements of the pieces in the region hold "
        "more than %lld cells\n",
        static_cast<long long>(MaxMatrixCells));
  }
  SymmetryBreak symmetry = BreakSymmetry(puzzle, matrix);
  ExactCoverSearch search(puzzle, matrix, symmetry);
  DistinctSolutions distinct(matrix, symmetry);

  SolveSettings settings;
  settings.threads = options.jobs > 0
                         ? options.jobs
                         : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  settings.keep = options.print;
  cli::CatchInterrupt();
  settings.stop = &cli::InterruptFlag();
  ProgressLine progress;
  if (progress.Active()) {
    settings.progress = [&](const SolveProgress& p) { progress.Show(p); };
  }
  SolveResult result = Solve(search, distinct, settings);
  progress.Finish(settings.threads);

  if (result.interrupted) {
    WriteLine(std::to_string(result.solutions) + " solutions (partial: interrupted)");
    WriteLine("searched " + std::to_string(result.partsDone) + " of " +
              std::to_string(result.parts) + " parts of the search before the interrupt");
    return Finished(130);
  }
  WriteLine(std::to_string(result.solutions) + " solutions");
  WriteLine(std::to_string(result.tilings) + " tilings with symmetric ones counted apart; " +
            Symmetries(symmetry.group.size(), puzzle.oneSided));
  for (const std::vector<int32_t>& rows : result.kept) {
    WriteText("\n");
    WriteText(SolutionDrawing(puzzle, matrix, rows, input.style));
  }
  return Finished(0);
}

}  // namespace polysolve
