/*
 * Lists the choices of pieces that fill a rectangle of a given height, with the number of
 * solutions of each. ListSubsets draws choices from Choices in batches, smaller choices first, and
 * lets its threads count each one with a search of its own in CountChoice. The threads share only
 * the index of the next choice and write to separate slots. Once they have joined, the results are
 * read in the order of the choices, so the list does not depend on which thread finished first.
 */
#include "polychallenge/subsets.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <system_error>
#include <thread>

#include "polychallenge/challenge_text.h"
#include "polysolve/cover_matrix.h"
#include "polysolve/distinct_solutions.h"
#include "polysolve/exact_cover_search.h"
#include "polysolve/parallel_solve.h"
#include "polysolve/symmetry_break.h"

namespace polychallenge {

using polysolve::Puzzle;

namespace {

// Choices are looked at this many at a time, on every thread, and listed in order.
constexpr size_t Batch = 256;

// The choices in order, each once: the next of k pieces after `choice`, or a first of k + 1.
class Choices {
 public:
  Choices(const polysolve::PuzzleInput& input, int32_t height) : height_(height) {
    const Puzzle& puzzle = input.puzzle;
    kind_.assign(static_cast<size_t>(puzzle.pieceCount), 0);
    area_.assign(kind_.size(), 0);
    std::vector<int32_t> typeOf(kind_.size(), 0);
    for (size_t t = 0; t < puzzle.types.size(); ++t) {
      for (int32_t piece : puzzle.types[t].pieces) {
        typeOf[piece] = static_cast<int32_t>(t);
        area_[piece] = static_cast<int32_t>(puzzle.types[t].shape.size());
      }
    }
    // Gives each piece the lowest index among the pieces of its type drawn with its character. If
    // pieces 0 and 1 are both an 'A' of one shape and piece 2 differs, the kinds are 0, 0, 2.
    for (size_t i = 0; i < kind_.size(); ++i) {
      kind_[i] = static_cast<int32_t>(i);
      for (size_t j = 0; j < i; ++j) {
        if (typeOf[j] == typeOf[i] &&
            input.style.pieceCharacter[j] == input.style.pieceCharacter[i]) {
          kind_[i] = kind_[j];
          break;
        }
      }
    }
  }

  // The next choice whose cells a rectangle of the height holds; false after the last.
  bool Next(std::vector<int32_t>& choice) {
    const int32_t n = static_cast<int32_t>(kind_.size());
    while (Step(choice, n)) {
      int32_t area = 0;
      std::vector<int32_t> kinds;
      for (int32_t piece : choice) {
        area += area_[piece];
        kinds.push_back(kind_[piece]);
      }
      // Only an area that divides by the height leaves a whole width: at height 5, 30 cells make a
      // width of 6, while 12 cells are passed over. The test comes first, so seen_ grows only by
      // choices that pass it.
      if (area % height_ == 0 && seen_.insert(kinds).second) return true;
    }
    return false;
  }

 private:
  // The next word of indexes in order: of the same length, or the first one longer.
  static bool Step(std::vector<int32_t>& choice, int32_t n) {
    int32_t k = static_cast<int32_t>(choice.size());
    // Looks from the right for an index that can still rise, leaving room for those after it. With
    // n = 5, {0, 3, 4} has its last two at their highest, so the first rises and the rest follow
    // it: {1, 2, 3}. After {2, 3, 4} none can rise and the length grows to {0, 1, 2, 3}.
    for (int32_t i = k - 1; i >= 0; --i) {
      if (choice[i] < n - (k - i)) {
        ++choice[i];
        for (int32_t j = i + 1; j < k; ++j) choice[j] = choice[j - 1] + 1;
        return true;
      }
    }
    // All pieces are in the choice, so there is no longer one; this also ends the walk at once
    // when there are no pieces.
    if (k == n) return false;
    choice.resize(static_cast<size_t>(k) + 1);
    for (int32_t j = 0; j <= k; ++j) choice[j] = j;
    return true;
  }

  // Used as a divisor, so it must not be 0; the command line allows 1 to 99.
  int32_t height_;
  std::vector<int32_t> kind_, area_;
  std::set<std::vector<int32_t>> seen_;
};

// The count of one choice, or -1 when it was cut short (with the reason in end).
int64_t CountChoice(const polysolve::PuzzleInput& input, const SubsetSettings& settings,
                    const std::vector<int32_t>& choice, int32_t width, double timeLimit,
                    polysolve::SolveEnd& end) {
  std::vector<std::vector<pieces::DrawingCell>> cells;
  std::vector<std::string> names;
  for (int32_t piece : choice) {
    cells.push_back(input.pieces[piece]);
    names.push_back(input.names[piece]);
  }
  std::vector<pieces::DrawingCell> rectangle;
  for (int32_t r = 0; r < settings.height; ++r) {
    for (int32_t c = 0; c < width; ++c) rectangle.push_back({r, c});
  }
  Puzzle puzzle = polysolve::MakePuzzle(cells, rectangle, input.puzzle.oneSided);
  // Leaves end as the caller set it, which is Finished, so the 0 counts as a full answer.
  if (!polysolve::QuickImpossibility(puzzle, names).empty()) return 0;
  polysolve::CoverMatrix matrix = polysolve::BuildCoverMatrix(puzzle);
  polysolve::SymmetryBreak symmetry = polysolve::BreakSymmetry(puzzle, matrix);
  polysolve::ExactCoverSearch search(puzzle, matrix, symmetry);
  polysolve::DistinctSolutions distinct(matrix, symmetry);
  polysolve::SolveSettings solve;
  solve.stop = settings.stop;
  solve.timeLimit = timeLimit;
  // One solution settles whether the choice fills the rectangle; emit does nothing because only
  // the number is used.
  if (settings.first) {
    solve.keep = 1;
    solve.stopAtKeep = true;
    solve.emit = [](std::span<const int32_t>) {};
  }
  polysolve::SolveResult result = polysolve::Solve(search, distinct, solve);
  end = result.end;
  bool cut = end == polysolve::SolveEnd::Interrupted || end == polysolve::SolveEnd::TimeLimit;
  return cut ? -1 : result.solutions;
}

}  // namespace

SubsetResult ListSubsets(const polysolve::PuzzleInput& input, const SubsetSettings& settings) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point shown = start;
  SubsetResult result;
  Choices choices(input, settings.height);
  std::vector<int32_t> choice;
  for (bool more = true; more;) {
    std::vector<std::vector<int32_t>> batch;
    while (batch.size() < Batch && (more = choices.Next(choice))) batch.push_back(choice);
    std::vector<int64_t> counts(batch.size(), -1);
    std::vector<polysolve::SolveEnd> ends(batch.size(), polysolve::SolveEnd::Finished);
    std::vector<int32_t> widths(batch.size(), 0);
    double left = 0;
    if (settings.timeLimit > 0) {
      left = settings.timeLimit - std::chrono::duration<double>(Clock::now() - start).count();
      // A left of 0 would mean no limit to CountChoice, so a limit that is used up has to end the
      // list here.
      if (left <= 0) {
        result.timeLimit = true;
        break;
      }
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
      // fetch_add hands each index to one thread, so the slots of counts, widths and ends need no
      // lock.
      for (size_t i; (i = next.fetch_add(1)) < batch.size();) {
        int32_t area = 0;
        for (int32_t piece : batch[i]) {
          area += static_cast<int32_t>(input.pieces[piece].size());
        }
        widths[i] = area / settings.height;
        counts[i] = CountChoice(input, settings, batch[i], widths[i], left, ends[i]);
      }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 8 threads means 7 started here.
    for (int32_t t = 1; t < std::max(1, settings.threads); ++t) {
      try {
        pool.emplace_back(work);
      } catch (const std::system_error&) {
        break;  // no threads (the browser's build): the calling thread does it all
      }
    }
    work();
    for (std::thread& thread : pool) thread.join();
    for (size_t i = 0; i < batch.size(); ++i) {
      // The first choice cut short ends the list, even if later ones in the batch were counted, so
      // a partial list has no gap in it.
      if (counts[i] < 0) {
        (ends[i] == polysolve::SolveEnd::Interrupted ? result.interrupted : result.timeLimit) =
            true;
        return result;
      }
      ++result.looked;
      if (counts[i] > 0) result.lines.push_back({batch[i], widths[i], counts[i]});
      // The cap is on subsets listed, not on choices looked at; counts beyond it in the batch are
      // dropped.
      if (settings.cap > 0 && static_cast<int64_t>(result.lines.size()) >= settings.cap) {
        return result;
      }
    }
    // Reported between batches and at most four times a second, from the calling thread alone.
    if (settings.progress && Clock::now() - shown >= std::chrono::milliseconds(250)) {
      shown = Clock::now();
      settings.progress(result.looked, static_cast<int64_t>(result.lines.size()));
    }
  }
  return result;
}

std::string SubsetText(const polysolve::PuzzleInput& input, const SubsetResult& result,
                       int32_t height) {
  std::string text = Counted(static_cast<int64_t>(result.lines.size()), "subset");
  if (result.interrupted || result.timeLimit) {
    text += result.interrupted ? " (partial: interrupted)" : " (partial: time limit)";
  }
  text += "\n";
  for (const SubsetLine& line : result.lines) {
    // At height 3 and width 5, pieces drawn L, P and V give "3 by 5: L P V: " and then the number
    // of solutions.
    text += std::to_string(height) + " by " + std::to_string(line.width) + ":";
    for (int32_t piece : line.pieces) {
      text += ' ';
      text += static_cast<char>(input.style.pieceCharacter[piece]);
    }
    text += ": " + Counted(line.solutions, "solution") + "\n";
  }
  return text;
}

}  // namespace polychallenge
