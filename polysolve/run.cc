#include "polysolve/run.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "cli/interrupt.h"
#include "cli/out_of_memory.h"
#include "cli/progress_line.h"
#include "fileio/full_write.h"
#include "fileio/replace_file.h"
#include "pieces/polymino_settings.h"
#include "polysolve/command_line.h"
#include "polysolve/cover_matrix.h"
#include "polysolve/distinct_solutions.h"
#include "polysolve/exact_cover_search.h"
#include "polysolve/parallel_solve.h"
#include "polysolve/progress_text.h"
#include "polysolve/puzzle_input.h"
#include "polysolve/share_result.h"
#include "polysolve/solution_drawing.h"
#include "polysolve/symmetry_break.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace polysolve {

namespace {

void WriteLine(const std::string& line) { WriteText(line + "\n"); }

// The printed solutions, kept in a temporary file while the search runs, so that memory does
// not grow with their number and the count can still come first. In memory when no temporary
// file can be made.
class Spool {
 public:
  ~Spool() {
    if (file_) std::fclose(file_);
  }
  void Write(const std::string& text) {
    if (!opened_) {
      opened_ = true;
      file_ = std::tmpfile();
    }
    if (!file_) {
      memory_ += text;
    } else if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
      failed_ = true;
    }
    ends_.push_back(ends_.empty() ? text.size() : ends_.back() + text.size());
  }
  size_t Count() const { return ends_.size(); }
  // Text `index` as written; false when the temporary file failed.
  bool Read(size_t index, std::string& text) {
    size_t begin = index == 0 ? 0 : ends_[index - 1];
    text.resize(ends_[index] - begin);
    if (!file_) {
      text = memory_.substr(begin, text.size());
      return true;
    }
    return !failed_ && std::fflush(file_) == 0 &&
           std::fseek(file_, static_cast<long>(begin), SEEK_SET) == 0 &&
           std::fread(text.data(), 1, text.size(), file_) == text.size();
  }
  // Writes everything to standard output; false when the temporary file failed.
  bool CopyToOutput() {
    WriteText(memory_);
    if (!file_) return true;
    if (std::fflush(file_) != 0 || failed_) return false;
    std::rewind(file_);
    char buffer[1 << 16];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
      WriteText(std::string_view(buffer, got));
    }
    return std::ferror(file_) == 0;
  }

 private:
  bool opened_ = false, failed_ = false;
  std::FILE* file_ = nullptr;
  std::string memory_;
  std::vector<size_t> ends_;  // where each text ends
};

// Writes every printed solution as a whole input file: FILE with its drawing block replaced
// by the solution's. Ends the run with a message when a file cannot be written.
void WriteSolutionFiles(const char* pattern, const PuzzleInput& input, Spool& spool) {
  std::string block;
  for (size_t i = 0; i < spool.Count(); ++i) {
    if (!spool.Read(i, block)) {
      Fail("error: the printed solutions could not be kept in a temporary file\n");
    }
    std::string path = SolutionFileName(pattern, static_cast<int64_t>(i) + 1);
    std::string fault = fileio::ReplaceFile(path, [&](int fd) -> std::string {
      const std::string content =
          SolutionFileText(input, std::string_view(block).substr(1));  // less "\n"
      const int error = fileio::WriteFully(fd, content.data(), content.size());
      return error == 0 ? "" : std::strerror(error);
    });
    if (!fault.empty()) Fail("error: %s\n", fault.c_str());
  }
}

// The group used, named: with one-sided pieces, mirrors count only when the set of pieces is
// its own mirror image.
std::string Symmetries(size_t count, const Puzzle& puzzle) {
  const char* kinds = !puzzle.oneSided             ? "rotations and reflections"
                      : !puzzle.mirrorType.empty() ? "rotations and reflections, each reflection "
                                                     "turning every piece into its mirror image"
                                                   : "rotations only: the set of pieces is not "
                                                     "its own mirror image";
  if (count == 1) {
    return std::string("the region has no symmetry") +
           (puzzle.oneSided ? std::string(" (") + kinds + ")" : "");
  }
  return "the region has " + std::to_string(count) + " symmetries (" + kinds + ")";
}

std::string Count(int64_t count) { return std::to_string(count); }

// "N solutions", and "1 solution" for one.
std::string Solutions(int64_t count) {
  return Count(count) + (count == 1 ? " solution" : " solutions");
}

// When pieces may be turned over and FILE's PolyminoType gives them a top unlike their bottom
// (one rounded, the other chamfered), a solution with a piece turned over looks different: a
// note for the second line, or "".
// Pieces of cubes are never mirrored, so --one-sided asks for nothing: a note that says so.
std::string FacesNote(const PuzzleInput& input, const Options& options) {
  if (input.puzzle.grid == Grid::Cubic) {
    return options.oneSided ? "; --one-sided changes nothing: pieces of cubes are turned in "
                              "space and never mirrored"
                            : "";
  }
  if (input.puzzle.oneSided || !input.hasPolyminoType) return "";
  pieces::PieceForm form = pieces::PieceFormOf({input.polyminoType, 10, 0, 0});
  if (!form.inset || form.roundTop == form.roundBottom) return "";
  return "; pieces of type " + Count(input.polyminoType) +
         " show a different face when turned over; --one-sided keeps them face up";
}

// "part K of N (parts A to B of the search's P), finished; " for a share of the search.
std::string PartPrefix(const Options& options, const SolveResult& result) {
  if (options.partCount == 1) return "";
  std::string parts = result.parts == 0 ? "none"
                                        : "parts " + Count(result.firstPart + 1) + " to " +
                                              Count(result.firstPart + result.parts);
  return "part " + Count(options.part) + " of " + Count(options.partCount) + " (" + parts +
         " of the search's " + Count(result.allParts) + "), " +
         (result.end == SolveEnd::Finished ? "finished" : "not finished") + "; ";
}

// The two lines of a search's result.
std::string ResultLines(const Options& options, const SolveResult& result,
                        const std::string& symmetries) {
  std::string first = Solutions(result.solutions), second;
  bool share = options.partCount > 1;
  std::string searched = "searched " + Count(result.partsDone) + " of " +
                         (share ? "its " + Count(result.parts) + " parts"
                                : Count(result.parts) + " parts of the search");
  switch (result.end) {
    case SolveEnd::Finished:
      second = Count(result.tilings) + " tilings with symmetric ones counted apart";
      break;
    case SolveEnd::Interrupted:
      first += " (partial: interrupted)";
      second = searched + " before the interrupt";
      break;
    case SolveEnd::TimeLimit:
      first += " (partial: time limit)";
      second = searched + " before the time limit";
      break;
    case SolveEnd::EnoughKept:
      first += " (partial: stopped after the first " + Count(result.solutions) + ")";
      second = "the first " + Count(result.solutions) +
               " in the search's order, found in the first " + Count(result.keptThrough) + " of " +
               (share ? "its " : "the search's ") + Count(result.parts) + " parts";
      break;
  }
  return first + "\n" + PartPrefix(options, result) + second + "; " + symmetries + "\n";
}

int ExitStatus(SolveEnd end) {
  return end == SolveEnd::Interrupted || end == SolveEnd::TimeLimit ? 130 : 0;
}

// The lines of the result, the solutions and their files: the end of every run that searched.
int EndRun(const PuzzleInput& input, const Options& options, const SolveResult& result,
           const std::string& symmetries, bool noCharacters, Spool& spool) {
  WriteText(ResultLines(options, result, symmetries + FacesNote(input, options)));
  if (noCharacters) {
    Fail(
        "error: %s defines so many drawing characters that none is left to tell a solution's "
        "touching pieces apart\n",
        options.file);
  }
  if (!spool.CopyToOutput()) {
    Fail("error: the printed solutions could not be kept in a temporary file\n");
  }
  if (options.write) {
    if (!FlushOutput()) return FinishedStatus(1);
    WriteSolutionFiles(options.write, input, spool);
  }
  return FinishedStatus(ExitStatus(result.end));
}

}  // namespace

// Everything a run holds from its start to its search: the command line (copied, since
// Options points into it), the puzzle, the search and its list of parts.
struct PreparedRun::State {
  std::chrono::steady_clock::time_point start;
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  Options options;
  PuzzleInput input;
  CoverMatrix matrix;
  std::optional<SymmetryBreak> symmetry;
  std::optional<ExactCoverSearch> search;
  std::optional<DistinctSolutions> distinct;
  // The subtree counts of the shares searched here, kept for the next share.
  std::unique_ptr<ExactCoverSearch::CountMemo> memo;
  std::vector<std::vector<int32_t>> parts;  // the search's list; filled for SearchParts
  int32_t firstPart = 0, shareParts = 0;    // the run's share of it

  std::string SymmetryLine() const { return Symmetries(symmetry->group.size(), input.puzzle); }

  SolveSettings Settings() const {
    SolveSettings settings;
    settings.keep = options.print;
    settings.stopAtKeep = options.first;
    settings.part = options.part;
    settings.partCount = options.partCount;
    return settings;
  }

  // The emit of a search whose solutions go to spool, drawn.
  std::function<void(std::span<const int32_t>)> Drawer(Spool& spool, bool& noCharacters) const {
    return [&](std::span<const int32_t> rows) {
      std::string block = SolutionDrawing(input.puzzle, matrix, rows, input.style);
      noCharacters = noCharacters || block.empty();
      if (!noCharacters) spool.Write("\n" + block);
    };
  }

  // Seconds of --time-limit left from the run's start, 0 for no limit.
  double TimeLeft() const {
    if (options.timeLimit <= 0) return 0;
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return std::max(options.timeLimit - spent, 1e-9);
  }

  // Reads the input and builds the search: -1, or the status of a run that needs no search.
  // stripes: QuickImpossibility's.
  int ReadAndBuild(bool stripes);
  int SolveHere() const;
};

PreparedRun::PreparedRun(std::unique_ptr<State> state) : state_(std::move(state)) {}
PreparedRun::PreparedRun(PreparedRun&&) noexcept = default;
PreparedRun::~PreparedRun() = default;

std::variant<PreparedRun, int> PrepareRun(int argc, char** argv, Preparing preparing) {
  auto state = std::make_unique<PreparedRun::State>();
  state->start = std::chrono::steady_clock::now();
  state->arguments.assign(argv, argv + argc);
  for (std::string& argument : state->arguments) state->argv.push_back(argument.data());
  state->argv.push_back(nullptr);
  const ParsedCommandLine parsed = ParseCommandLine(argc, state->argv.data());
  if (const std::optional<int> status = cli::Answer(parsed, "polysolve", HelpText())) {
    return *status;
  }
  // From here on Ctrl-C and SIGTERM end the run with a partial count, also before the search.
  cli::CatchInterrupt();
  state->options = std::get<Options>(parsed);
  const int status = cli::RunWithinMemory(
      state->options.file, [&] { return state->ReadAndBuild(preparing == Preparing::WholeRun); });
  if (status >= 0) return status;
  return PreparedRun(std::move(state));
}

int PreparedRun::State::ReadAndBuild(bool stripes) {
  input = ReadPuzzleInput("polysolve", options.file, options.region, options.oneSided);
  const Puzzle& puzzle = input.puzzle;
  std::string impossible = QuickImpossibility(puzzle, input.names, stripes);
  if (!impossible.empty()) {
    WriteLine("0 solutions");
    if (options.partCount > 1) {
      impossible = "part " + Count(options.part) + " of " + Count(options.partCount) +
                   ", finished; " + impossible;
    }
    WriteLine(impossible);
    return FinishedStatus(0);
  }
  matrix = BuildCoverMatrix(puzzle);
  if (matrix.tooLarge) {
    Fail(
        "error: the search is too large: the placements of the pieces in the region hold "
        "more than %lld cells\n",
        static_cast<long long>(MaxMatrixCells));
  }
  symmetry.emplace(BreakSymmetry(puzzle, matrix));
  search.emplace(puzzle, matrix, *symmetry);
  distinct.emplace(matrix, *symmetry);
  return -1;
}

int PreparedRun::State::SolveHere() const {
  Spool spool;
  SolveSettings settings = Settings();
  settings.threads = options.jobs > 0
                         ? options.jobs
                         : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  bool noCharacters = false;
  settings.emit = Drawer(spool, noCharacters);
  settings.stop = &cli::InterruptFlag();
  settings.timeLimit = TimeLeft();
  cli::ProgressLine progress;
  if (progress.Active()) {
    settings.progress = [&](const SolveProgress& p) {
      progress.Show(ProgressText(p, progress.Seconds()));
    };
  }
  SolveResult result = Solve(*search, *distinct, settings);
  if (progress.Active()) {
    progress.Clear();
    std::fprintf(stderr, "searched in %.2f s on %d thread%s\n", progress.Seconds(),
                 settings.threads, settings.threads == 1 ? "" : "s");
  }
  return EndRun(input, options, result, SymmetryLine(), noCharacters, spool);
}

int32_t PreparedRun::Parts() {
  State& s = *state_;
  if (s.parts.empty()) {
    s.parts = CutSearch(*s.search, s.options.partCount);
    ShareOfParts(static_cast<int32_t>(s.parts.size()), s.options.part, s.options.partCount,
                 s.firstPart, s.shareParts);
  }
  return s.shareParts;
}

ShareResult PreparedRun::SearchParts(int32_t first, int32_t count) {
  Parts();
  State& s = *state_;
  ShareResult share;
  SolveSettings settings = s.Settings();
  settings.timeLimit = s.TimeLeft();
  settings.emit = [&](std::span<const int32_t> rows) {
    share.kept.emplace_back(rows.begin(), rows.end());
  };
  if (!s.memo) s.memo = std::make_unique<ExactCoverSearch::CountMemo>();
  share.result =
      SolveParts(*s.search, *s.distinct, settings, s.parts, s.firstPart + first, count, *s.memo);
  share.result.firstPart -= s.firstPart;
  return share;
}

int PreparedRun::Finish(std::span<const ShareResult> shares) {
  const int32_t parts = Parts();
  const State& s = *state_;
  MergeSettings merge{static_cast<int32_t>(s.parts.size()), s.firstPart, parts, s.options.print,
                      s.options.first};
  return cli::RunWithinMemory(s.options.file, [&] {
    const ShareResult merged = MergeShares(shares, merge);
    Spool spool;
    bool noCharacters = false;
    const auto draw = s.Drawer(spool, noCharacters);
    for (const std::vector<int32_t>& rows : merged.kept) draw(rows);
    return EndRun(s.input, s.options, merged.result, s.SymmetryLine(), noCharacters, spool);
  });
}

int RunPolysolve(int argc, char** argv) {
  std::variant<PreparedRun, int> prepared = PrepareRun(argc, argv);
  if (const int* status = std::get_if<int>(&prepared)) return *status;
  const PreparedRun::State& state = *std::get<PreparedRun>(prepared).state_;
  return cli::RunWithinMemory(state.options.file, [&] { return state.SolveHere(); });
}

}  // namespace polysolve
