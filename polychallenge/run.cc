/*
 * Carries a run from its arguments to its exit status, with one State holding the options, the
 * input, the completions and the results. PrepareChallenges parses the command line and calls
 * ReadAndBuild, which either ends the run with a status or leaves the State ready for tries.
 * RunPolychallenge then makes the challenges in MakeHere, while a caller that spreads the work
 * uses MakeTries, hands the words to TakeTries in number order and calls Finish. Both ways end in
 * Write, which sends the text out first and the cards after it.
 */
#include "polychallenge/run.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/interrupt.h"
#include "cli/out_of_memory.h"
#include "cli/progress_line.h"
#include "fileio/full_write.h"
#include "fileio/replace_file.h"
#include "pieces/polycube_drawing.h"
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
  // Turns the types' lists of pieces around, so that two pieces can be compared by type directly.
  std::vector<size_t> typeOf(characters.size());
  for (size_t t = 0; t < input.puzzle.types.size(); ++t) {
    for (int32_t piece : input.puzzle.types[t].pieces) typeOf[piece] = t;
  }
  for (size_t i = 0; i < characters.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      // When same shapes may share, two pieces of one type both drawn 'A' pass, but an 'A' on a
      // piece of another type ends the run; otherwise any repeated character does.
      if (characters[i] != characters[j] || (sameShapesShare && typeOf[i] == typeOf[j])) continue;
      Fail(sameShapesShare ? "error: %s: two pieces of different shapes are drawn with '%c'; a "
                             "subset names its pieces by their characters\n"
                           : "error: %s: two pieces are drawn with '%c'; a challenge names its "
                             "pieces by their characters, so each piece needs one of its own\n",
           file, characters[i]);
    }
  }
}

// A challenge is drawn as a flat drawing: a drawing of cubes (PolycubeLayers), as FILE or as
// REGION, is refused.
void RefuseCubes(const char* file) {
  const InputText text = LoadInputTextOrFail(file);
  // The lambda bounds the life of the FailureSubject to the check itself; the message below names
  // the file on its own.
  const bool cubes = [&] {
    FailureSubject subject(file);
    return pieces::IsPolycubeText(text);
  }();
  if (cubes) {
    Fail(
        "error: %s is a drawing of cubes (PolycubeLayers); polychallenge makes challenges of "
        "flat drawings only\n",
        file);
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
    // The key is looked up only when --scale is given, so a drawing without it still works at the
    // default size. A PolyminoSquareSize of 20 with --scale 0.5 gives squares of 10 mm.
    settings.cell = options.scale * RequireKeyDecimal(text, "PolyminoSquareSize",
                                                      "error: --scale needs PolyminoSquareSize");
    // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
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
  // Ends the run before ReplaceFile is reached, so a build without PDF support leaves a file
  // already at that path as it was.
  if (pdf) Fail("error: %s: PDF cards are not available here; write OUT.svg\n", options.cards);
#endif
  // The callback reports by its text: an empty string means the cards were written, anything else
  // is the reason they were not.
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
  // Worked out before the search, so that a scale that cannot be used ends the run at once and not
  // after a long listing.
  const CardSettings cards = options.cards ? CardSettingsOf(options) : CardSettings();
  SubsetSettings settings;
  settings.height = options.subsets;
  // The default count of 24 is meant for challenges; here only a --count that was given limits the
  // list, and 0 lists all subsets.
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
    // The list goes out in full before the cards are begun; if standard output fails, no cards are
    // written and the run ends with status 1.
    if (!FlushOutput()) return FinishedStatus(1);
    WriteCards(options, cards, SubsetCards(input, result.lines, options.subsets, cards));
  }
  // A list cut short by an interrupt or the time limit is still written, but the status tells it
  // from a full one.
  return FinishedStatus(result.interrupted || result.timeLimit ? 130 : 0);
}

}  // namespace

struct PreparedChallenges::State {
  std::chrono::steady_clock::time_point start;
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  Options options;
  polysolve::PuzzleInput input;
  std::optional<Completions> completions;
  ChallengeSettings settings;
  CardSettings cards;
  std::optional<ChallengeGathering> gathering;
  std::string listing;

  // Seconds left of --time-limit, 0 for none.
  double TimeLeft() const {
    if (options.timeLimit <= 0) return 0.0;
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 0 means no limit to the code that takes this value, so a limit already used up must stay
    // above it: with 10 s allowed and 12 s spent the result is 1e-9, not -2 or 0.
    return std::max(options.timeLimit - spent, 1e-9);
  }

  // Reads the input and builds the completions: -1 when challenges are to be made, or the
  // status of a run that has ended here (the subsets, a board that cannot be filled).
  int ReadAndBuild();
  // Makes the challenges on the run's threads and writes them.
  int MakeHere();
  // Writes the challenges as polychallenge does and returns the status; keeps the listing.
  int Write(const ChallengeResult& result);
};

int PreparedChallenges::State::ReadAndBuild() {
  for (const char* name : {options.file, options.region}) {
    if (name) RefuseCubes(name);
  }
  input =
      polysolve::ReadPuzzleInput("polychallenge", options.file, options.region, options.oneSided);
  RefuseSharedCharacters(input, options.file, options.subsets > 0);
  const polysolve::Puzzle& puzzle = input.puzzle;
  // hardware_concurrency may return 0 when the number of cores is not known, so at least one
  // thread is asked for.
  const int32_t threads = options.jobs > 0
                              ? options.jobs
                              : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  if (options.subsets > 0) return RunSubsets(options, input, threads, TimeLeft());
  if (options.cards) cards = CardSettingsOf(options);

  settings.count = options.count;
  settings.levels = options.levels;
  settings.seed = options.seed;
  settings.threads = threads;
  settings.stop = &cli::InterruptFlag();
  std::string impossible = polysolve::QuickImpossibility(puzzle, input.names);
  // A board shown to be impossible is an answer and not a failure: the header gives the reason,
  // the status starts from 0, and the completions are never built.
  if (!impossible.empty()) {
    ChallengeResult none;
    none.end = ChallengeEnd::NoSolution;
    WriteText(HeaderLines(none, settings, BoardLine(puzzle), impossible));
    return FinishedStatus(0);
  }
  // The completions keep a reference to input.puzzle, so input must not be assigned again or moved
  // after this. The State sits behind a unique_ptr, which lets a PreparedChallenges move without
  // moving either of them.
  completions.emplace(puzzle);
  if (completions->Matrix().tooLarge) {
    Fail("error: the board is too large: the placements of the pieces hold more than %lld cells\n",
         static_cast<long long>(polysolve::MaxMatrixCells));
  }
  gathering.emplace(*completions, settings);
  return -1;
}

int PreparedChallenges::State::MakeHere() {
  // The time limit and the progress callback go into a copy. The callback refers to the local
  // progress line and must not outlive this call, and Write builds its header from settings, which
  // stays the same whether the tries are made here or elsewhere.
  ChallengeSettings here = settings;
  here.timeLimit = TimeLeft();
  cli::ProgressLine progress;
  if (progress.Active()) {
    here.progress = [&](int64_t found, int64_t wanted, int64_t tries) {
      progress.Show(std::to_string(found) + " of " + std::to_string(wanted) +
                    " distinct challenges to choose from, in " + std::to_string(tries) + " tries");
    };
  }
  ChallengeResult result = MakeChallenges(*completions, here);
  if (progress.Active()) {
    progress.Clear();
    std::fprintf(stderr, "made in %.2f s on %d thread%s\n", progress.Seconds(), here.threads,
                 here.threads == 1 ? "" : "s");
  }
  return Write(result);
}

int PreparedChallenges::State::Write(const ChallengeResult& result) {
  std::string header =
      HeaderLines(result, settings, BoardLine(input.puzzle), "the pieces fill it in no way");
  WriteText(header);
  // The offset in the output where the next block starts, for the listing. After a header of 80
  // bytes the first block starts at 80; if that block has 200 bytes, the second starts at 280.
  // Anything more written to the output has to be added here too, or the later ranges point at the
  // wrong bytes.
  size_t at = header.size();
  listing = "{\"header\":[0," + std::to_string(header.size()) + "],\"challenges\":[";
  for (size_t k = 0; k < result.challenges.size(); ++k) {
    BlockPlaces places;
    std::string block = ChallengeBlock(input, *completions, result.challenges[k],
                                       static_cast<int32_t>(k + 1), &places);
    // An empty block is how ChallengeBlock reports that no character is free to stand for an empty
    // square.
    if (block.empty()) {
      Fail("error: %s defines so many drawing characters that none is left for an empty square\n",
           options.file);
    }
    WriteText(block);
    listing +=
        (k > 0 ? "," : "") + ListingEntry(input, *completions, result.challenges[k], places, at);
    at += block.size();
  }
  listing += "]}";
  if (options.cards) {
    if (!FlushOutput()) return FinishedStatus(1);
    WriteCards(options, cards, ChallengeCards(input, *completions, result.challenges, cards));
  }
  bool cut = result.end == ChallengeEnd::Interrupted || result.end == ChallengeEnd::TimeLimit;
  return FinishedStatus(cut ? 130 : 0);
}

PreparedChallenges::PreparedChallenges(std::unique_ptr<State> state) : state_(std::move(state)) {}
// The move and the destructor are defaulted here and not in the header, because unique_ptr needs
// the full definition of State to delete it.
PreparedChallenges::PreparedChallenges(PreparedChallenges&&) noexcept = default;
PreparedChallenges::~PreparedChallenges() = default;

std::vector<int64_t> PreparedChallenges::MakeTries(int64_t first, int32_t count) {
  std::atomic<bool> stop{false}, cancelled{false};
  std::vector<ChallengeTry> tries;
  // Numbers are absolute and go with the run's seed: first 24 and count 8 make tries 24 to 31, so
  // batches given to different prepared runs must not overlap.
  for (int64_t number = first; number < first + count; ++number) {
    tries.push_back(MakeTry(*state_->completions, state_->settings.seed, number, stop, cancelled));
  }
  return EncodeTries(tries);
}

std::optional<bool> PreparedChallenges::TakeTries(std::span<const int64_t> words) {
  std::optional<std::vector<ChallengeTry>> tries =
      DecodeTries(words, state_->completions->Matrix().Rows());
  // Words that do not decode leave the gathering untouched, so the caller can still hand over the
  // right batch.
  if (!tries) return std::nullopt;
  for (ChallengeTry& next : *tries) {
    // Once the gathering wants no more, the rest of the batch is dropped.
    if (state_->gathering->Take(std::move(next))) break;
  }
  const double limit = state_->options.timeLimit;
  const double spent =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - state_->start).count();
  // The clock counts from the start of PrepareChallenges, so the time spent reading files and
  // waiting for batches is part of the limit.
  return state_->gathering->Done() || (limit > 0 && spent >= limit);
}

int64_t PreparedChallenges::Found() const { return state_->gathering->Found(); }
int64_t PreparedChallenges::Wanted() const { return state_->gathering->Wanted(); }

int PreparedChallenges::Finish() {
  // Besides a gathering that is done, the time limit is the one reason TakeTries gives to stop, so
  // that is the end passed on.
  ChallengeResult result = state_->gathering->Finish(ChallengeEnd::TimeLimit);
  return cli::RunWithinMemory(state_->options.file, [&] { return state_->Write(result); });
}

const std::string& PreparedChallenges::Listing() const { return state_->listing; }

std::variant<PreparedChallenges, int> PrepareChallenges(int argc, char** argv) {
  auto state = std::make_unique<PreparedChallenges::State>();
  state->start = std::chrono::steady_clock::now();
  // The options keep plain pointers into the arguments, so the State owns copies that live as long
  // as it does. The pointers are taken only after all strings are in place, since a vector that
  // grew later would move them; changing arguments afterwards would leave the options dangling.
  state->arguments.assign(argv, argv + argc);
  for (std::string& argument : state->arguments) state->argv.push_back(argument.data());
  state->argv.push_back(nullptr);
  const ParsedCommandLine parsed = ParseCommandLine(argc, state->argv.data());
  if (const std::optional<int> status = cli::Answer(parsed, "polychallenge", HelpText())) {
    return *status;
  }
  cli::CatchInterrupt();
  state->options = std::get<Options>(parsed);
  const int status =
      cli::RunWithinMemory(state->options.file, [&] { return state->ReadAndBuild(); });
  // ReadAndBuild gives -1 only after setting completions and gathering, so the methods of a
  // PreparedChallenges returned below may use both without checking.
  if (status >= 0) return status;
  return PreparedChallenges(std::move(state));
}

int RunPolychallenge(int argc, char** argv) {
  std::variant<PreparedChallenges, int> prepared = PrepareChallenges(argc, argv);
  if (const int* status = std::get_if<int>(&prepared)) return *status;
  PreparedChallenges::State& state = *std::get<PreparedChallenges>(prepared).state_;
  return cli::RunWithinMemory(state.options.file, [&] { return state.MakeHere(); });
}

}  // namespace polychallenge
