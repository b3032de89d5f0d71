#include "polychallenge/run.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "cli/interrupt.h"
#include "cli/out_of_memory.h"
#include "cli/progress_line.h"
#include "fileio/full_write.h"
#include "fileio/replace_file.h"
#include "polychallenge/card_pdf.h"
#include "polychallenge/challenge_cards.h"
#include "polychallenge/challenge_text.h"
#include "polychallenge/challenges.h"
#include "polychallenge/command_line.h"
#include "polychallenge/completions.h"
#include "polychallenge/subsets.h"
#include "polysolve/puzzle_input.h"
#include "textscan/key_lookup.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace polychallenge {

namespace {

// Challenges and subsets name their pieces by their characters: a challenge needs one for
// each piece, a subset one for each shape (pieces of one shape may share theirs).
void RefuseSharedCharacters(const polysolve::PuzzleInput& input, const char* file,
                            bool sameShapesShare) {
  const std::vector<uint8_t>& characters = input.style.pieceCharacter;
  std::vector<size_t> typeOf(characters.size());
  for (size_t t = 0; t < input.puzzle.types.size(); ++t) {
    for (int32_t piece : input.puzzle.types[t].pieces) typeOf[piece] = t;
  }
  for (size_t i = 0; i < characters.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (characters[i] != characters[j] || (sameShapesShare && typeOf[i] == typeOf[j])) continue;
      Fail(sameShapesShare ? "error: %s: two pieces of different shapes are drawn with '%c'; a "
                             "subset names its pieces by their characters\n"
                           : "error: %s: two pieces are drawn with '%c'; a challenge names its "
                             "pieces by their characters, so each piece needs one of its own\n",
           file, characters[i]);
    }
  }
}

std::string BoardLine(const polysolve::Puzzle& puzzle) {
  return "the board has " + std::to_string(puzzle.region.size()) + " cells for " +
         Counted(puzzle.pieceCount, "piece") + (puzzle.oneSided ? " (one-sided)" : "");
}

// The cards' layout; ends the run with a message naming FILE when --scale needs its
// PolyminoSquareSize and it has none.
CardSettings CardSettingsOf(const Options& options) {
  CardSettings settings;
  settings.paper = options.letter ? Letter : A4;
  if (options.scale > 0) {
    InputText text = LoadInputTextOrFail(options.file);
    FailureSubject subject(options.file);
    settings.cell = options.scale * RequireKeyDecimal(text, "PolyminoSquareSize",
                                                      "error: --scale needs PolyminoSquareSize");
    if (!(settings.cell > 0) || settings.cell > 1000) {
      Fail(
          "error: --scale %g of PolyminoSquareSize makes squares of %g mm, not above 0 and at "
          "most 1000\n",
          options.scale, settings.cell);
    }
  }
  return settings;
}

// Writes the cards to options.cards, as SVG or PDF; ends the run with a message when the file
// cannot be written.
void WriteCards(const Options& options, [[maybe_unused]] const CardSettings& settings,
                const CardDocument& document) {
  const std::string path = options.cards;
  const bool pdf = path.size() > 4 && path.compare(path.size() - 4, 4, ".pdf") == 0;
#ifndef POLYCHALLENGE_PDF
  if (pdf) Fail("error: %s: PDF cards are not available here; write OUT.svg\n", options.cards);
#endif
  std::string fault = fileio::ReplaceFile(path, [&](int fd) -> std::string {
#ifdef POLYCHALLENGE_PDF
    if (pdf) return WriteCardPdf(document, settings.paper, fd);
#endif
    int error = fileio::WriteFully(fd, document.svg.data(), document.svg.size());
    return error == 0 ? "" : std::strerror(error);
  });
  if (!fault.empty()) Fail("error: %s\n", fault.c_str());
}

// The subsets' list: polychallenge FILE --subsets H.
int RunSubsets(const Options& options, const polysolve::PuzzleInput& input, int32_t threads,
               double timeLimit) {
  const CardSettings cards = options.cards ? CardSettingsOf(options) : CardSettings();
  SubsetSettings settings;
  settings.height = options.subsets;
  settings.cap = options.countGiven ? options.count : 0;
  settings.first = options.first;
  settings.threads = threads;
  settings.stop = &cli::InterruptFlag();
  settings.timeLimit = timeLimit;
  cli::ProgressLine progress;
  if (progress.Active()) {
    settings.progress = [&](int64_t looked, int64_t listed) {
      progress.Show(std::to_string(looked) + " choices of pieces looked at, " +
                    std::to_string(listed) + " fill their rectangle");
    };
  }
  SubsetResult result = ListSubsets(input, settings);
  if (progress.Active()) {
    progress.Clear();
    std::fprintf(stderr, "listed in %.2f s on %d thread%s\n", progress.Seconds(), threads,
                 threads == 1 ? "" : "s");
  }
  WriteText(SubsetText(input, result, options.subsets));
  if (options.cards) {
    if (!FlushOutput()) return FinishedStatus(1);
    WriteCards(options, cards, SubsetCards(input, result.lines, options.subsets, cards));
  }
  return FinishedStatus(result.interrupted || result.timeLimit ? 130 : 0);
}

// The run once its command line is read, which began at start.
int MakeAndWrite(const Options& options, std::chrono::steady_clock::time_point start) {
  polysolve::PuzzleInput input =
      polysolve::ReadPuzzleInput("polychallenge", options.file, options.region, options.oneSided);
  RefuseSharedCharacters(input, options.file, options.subsets > 0);
  const polysolve::Puzzle& puzzle = input.puzzle;
  const int32_t threads = options.jobs > 0
                              ? options.jobs
                              : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  auto timeLeft = [&] {
    if (options.timeLimit <= 0) return 0.0;
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return std::max(options.timeLimit - spent, 1e-9);
  };
  if (options.subsets > 0) return RunSubsets(options, input, threads, timeLeft());
  const CardSettings cards = options.cards ? CardSettingsOf(options) : CardSettings();

  ChallengeSettings settings;
  settings.count = options.count;
  settings.levels = options.levels;
  settings.seed = options.seed;
  settings.threads = threads;
  settings.stop = &cli::InterruptFlag();
  std::string impossible = polysolve::QuickImpossibility(puzzle, input.names);
  if (!impossible.empty()) {
    ChallengeResult none;
    none.end = ChallengeEnd::NoSolution;
    WriteText(HeaderLines(none, settings, BoardLine(puzzle), impossible));
    return FinishedStatus(0);
  }
  Completions completions(puzzle);
  if (completions.Matrix().tooLarge) {
    Fail("error: the board is too large: the placements of the pieces hold more than %lld cells\n",
         static_cast<long long>(polysolve::MaxMatrixCells));
  }
  settings.timeLimit = timeLeft();
  cli::ProgressLine progress;
  if (progress.Active()) {
    settings.progress = [&](int64_t found, int64_t wanted, int64_t tries) {
      progress.Show(std::to_string(found) + " of " + std::to_string(wanted) +
                    " distinct challenges to choose from, in " + std::to_string(tries) + " tries");
    };
  }
  ChallengeResult result = MakeChallenges(completions, settings);
  if (progress.Active()) {
    progress.Clear();
    std::fprintf(stderr, "made in %.2f s on %d thread%s\n", progress.Seconds(), settings.threads,
                 settings.threads == 1 ? "" : "s");
  }
  WriteText(HeaderLines(result, settings, BoardLine(puzzle), "the pieces fill it in no way"));
  for (size_t k = 0; k < result.challenges.size(); ++k) {
    std::string block =
        ChallengeBlock(input, completions, result.challenges[k], static_cast<int32_t>(k + 1));
    if (block.empty()) {
      Fail("error: %s defines so many drawing characters that none is left for an empty square\n",
           options.file);
    }
    WriteText(block);
  }
  if (options.cards) {
    if (!FlushOutput()) return FinishedStatus(1);
    WriteCards(options, cards, ChallengeCards(input, completions, result.challenges, cards));
  }
  bool cut = result.end == ChallengeEnd::Interrupted || result.end == ChallengeEnd::TimeLimit;
  return FinishedStatus(cut ? 130 : 0);
}

}  // namespace

int RunPolychallenge(int argc, char** argv) {
  auto start = std::chrono::steady_clock::now();
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (const std::optional<int> status = cli::Answer(parsed, "polychallenge", HelpText())) {
    return *status;
  }
  cli::CatchInterrupt();
  const Options& options = std::get<Options>(parsed);
  return cli::RunWithinMemory(options.file, [&] { return MakeAndWrite(options, start); });
}

}  // namespace polychallenge
