/*
 * Makes challenges by taking pieces off random tilings for as long as one solution remains. Each
 * try is a function of the completions, the seed and its number, so threads may finish tries in
 * any order while Tries hands them back by number. ChallengeGathering takes them in that order,
 * drops those equal under the board's symmetries and decides when to stop; Choose then picks an
 * even spread by difficulty. EncodeTries and DecodeTries carry finished tries as plain numbers.
 */
#include "polychallenge/challenges.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace polychallenge {

using polysolve::CoverMatrix;

namespace {

// SplitMix64: the same numbers on every platform, unlike the standard distributions.
class Random {
 public:
  // Mixing the try's number into the seed gives each try its own stream, whichever thread runs it.
  // Try 0 starts from the seed itself.
  Random(uint64_t seed, int64_t tryNumber)
      : state_(seed ^ (static_cast<uint64_t>(tryNumber) * 0xd1b54a32d192ed03ULL)) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // A number from 0 to n - 1.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

 private:
  uint64_t state_;
};

// Random placements that lead to a tiling: the start of each try.
constexpr int32_t StartPlacements = 3;
// Draws that do not fit or lead to no tiling count too, so the start ends after 24 draws even if
// fewer than three placements were found.
constexpr int32_t StartDraws = 24;

ChallengeTry Cancelled() {
  ChallengeTry result;
  result.cancelled = true;
  return result;
}

}  // namespace

// Draws a few placements that can be completed, takes a tiling that holds them, then removes its
// placements one by one in random order where the solution stays unique. A negative count from a
// search means it was cancelled, and the whole try is then given up.
ChallengeTry MakeTry(const Completions& completions, uint64_t seed, int64_t tryNumber,
                     std::atomic<bool>& stop, const std::atomic<bool>& cancelled) {
  ChallengeTry result;
  const CoverMatrix& matrix = completions.Matrix();
  Random random(seed, tryNumber);
  std::vector<bool> filled(matrix.cellCount, false);
  // How many pieces of each type are still free; with `filled` it rejects most hopeless draws
  // without a search.
  std::vector<int32_t> left;
  for (const polysolve::PieceType& type : completions.Puzzle().types) {
    left.push_back(static_cast<int32_t>(type.pieces.size()));
  }
  std::vector<int32_t> prefix, solution, first;
  for (int32_t draw = 0; draw < StartDraws && prefix.size() < StartPlacements; ++draw) {
    int32_t row = static_cast<int32_t>(random.Below(static_cast<size_t>(matrix.Rows())));
    bool fits = left[matrix.type[row]] > 0;
    for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1] && fits; ++k) {
      fits = !filled[matrix.cells[k]];
    }
    if (!fits) continue;
    prefix.push_back(row);
    // One completion is enough to keep the row. The search writes into `first`, and `solution`
    // changes only on success, so a failed draw cannot disturb the tiling of the rows kept so far.
    int64_t found = completions.Count(prefix, 1, stop, cancelled, &first);
    if (found < 0) return Cancelled();
    if (found == 0) {
      prefix.pop_back();
      continue;
    }
    solution = first;
    --left[matrix.type[row]];
    for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k) {
      filled[matrix.cells[k]] = true;
    }
  }
  // No random placement was kept, which does not prove the board unfillable. A search from the
  // empty board settles it.
  if (solution.empty()) {
    int64_t found = completions.Count({}, 1, stop, cancelled, &solution);
    if (found < 0) return Cancelled();
    if (found == 0) {
      result.noSolution = true;
      return result;
    }
  }
  // Sorting fixes the order the shuffle starts from, so it depends on which rows the tiling has
  // and not on how the search listed them.
  std::sort(solution.begin(), solution.end());
  std::vector<int32_t> order = solution;
  // A Fisher-Yates shuffle: each step swaps the last open entry with a random one at or before it.
  for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.Below(i)]);
  std::vector<int32_t> placed = solution, trial;
  // One pass makes the challenge minimal. Taking off more placements can only add completions, so
  // a placement that was needed when tested stays needed later.
  for (int32_t row : order) {
    trial.clear();
    for (int32_t other : placed) {
      if (other != row) trial.push_back(other);
    }
    // Counting to 2 is enough to tell a unique completion from several. `placed` shrinks only when
    // the count is 1, so it keeps exactly one solution throughout.
    int64_t ways = completions.Count(trial, 2, stop, cancelled);
    if (ways < 0) return Cancelled();
    if (ways == 1) placed.swap(trial);
  }
  result.found = true;
  Challenge& challenge = result.challenge;
  challenge.solution = std::move(solution);
  challenge.placed = std::move(placed);
  challenge.toPlace =
      completions.Puzzle().pieceCount - static_cast<int32_t>(challenge.placed.size());
  // The size of the search is what Easier compares when two challenges have equally many pieces to
  // place.
  challenge.nodes = completions.SearchNodes(challenge.placed);
  challenge.tryNumber = tryNumber;
  return result;
}

namespace {

// The tries on several threads, handed back in number order as they come.
class Tries {
 public:
  // The window is two tries a thread: with 4 threads, a try may start while its number is less
  // than 8 above the next one to be taken. One stop flag exists even when no thread starts,
  // because Wait then uses the first.
  Tries(const Completions& completions, const ChallengeSettings& settings)
      : completions_(completions),
        seed_(settings.seed),
        window_(2 * static_cast<int64_t>(std::max(1, settings.threads))) {
    int32_t threads = std::max(1, settings.threads);
    stops_ = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(threads));
    for (int32_t t = 0; t < threads; ++t) {
      // Where no thread can be started (a build without threads, as the browser's), the
      // calling thread makes each try as it waits for it: the same tries in the same order.
      try {
        workers_.emplace_back([this, t] { Work(stops_[t]); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  // Cancelling first wakes the workers waiting for room; joining them before that could wait
  // forever.
  ~Tries() {
    Cancel();
    for (std::thread& worker : workers_) worker.join();
  }

  // Waits up to the given time for try `number`; false when it is not done by then.
  bool Wait(int64_t number, std::chrono::milliseconds wait, ChallengeTry& result) {
    // Without workers the try runs here to its end, and the time given is not observed.
    if (workers_.empty()) {
      result = MakeTry(completions_, seed_, number, stops_[0], cancelled_);
      return !result.cancelled;
    }
    std::unique_lock lock(mutex_);
    if (!done_.wait_for(lock, wait, [&] { return results_.count(number) > 0; })) return false;
    result = std::move(results_[number]);
    results_.erase(number);
    // Moves the window on and wakes the workers waiting for it. This relies on the caller asking
    // for 0, 1, 2 and so on without gaps.
    taken_ = number + 1;
    room_.notify_all();
    return true;
  }

  // Stops the tries under way; those done stay done.
  void Cancel() {
    {
      // Set under the mutex, so a worker cannot test the flag, miss the notice that follows and
      // then sleep on.
      std::lock_guard lock(mutex_);
      cancelled_.store(true);
    }
    room_.notify_all();
    // Each worker's MakeTry was given its own flag beside the shared one, so both kinds are set.
    for (size_t t = 0; t < workers_.size(); ++t) stops_[t].store(true);
  }

 private:
  void Work(std::atomic<bool>& stop) {
    while (!cancelled_.load()) {
      // The atomic step gives each number to one worker. A number once taken must be delivered
      // unless the run is cancelled, because Wait does not skip any.
      int64_t number = next_.fetch_add(1);
      {
        // Tries far ahead of those taken would be thrown away if the pool fills first.
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return cancelled_.load() || number < taken_ + window_; });
      }
      ChallengeTry result = MakeTry(completions_, seed_, number, stop, cancelled_);
      // A cancelled try is incomplete and is not stored, so Wait cannot hand it back as a result.
      if (result.cancelled) return;
      {
        std::lock_guard lock(mutex_);
        results_[number] = std::move(result);
      }
      done_.notify_all();
    }
  }

  const Completions& completions_;
  uint64_t seed_;
  std::atomic<bool> cancelled_{false};
  std::atomic<int64_t> next_{0};
  std::unique_ptr<std::atomic<bool>[]> stops_;
  // Guards taken_ and results_, which the workers and the caller share.
  std::mutex mutex_;
  std::condition_variable done_, room_;
  int64_t taken_ = 0;  // tries handed back
  const int64_t window_;
  // Tries done but not yet taken, by number; the window keeps this map small.
  std::map<int64_t, ChallengeTry> results_;
  std::vector<std::thread> workers_;
};

// The challenges to write: `count` spread evenly over the pool in difficulty order, each
// with its level.
std::vector<Challenge> Choose(std::vector<Challenge> pool, int32_t count, int32_t levels) {
  // The stable sort leaves equally hard challenges in the order they were found, so the same pool
  // gives the same choice.
  std::stable_sort(pool.begin(), pool.end(), Easier);
  std::vector<Challenge> chosen;
  size_t m = pool.size(), n = std::min(m, static_cast<size_t>(count));
  for (size_t i = 0; i < n; ++i) {
    // The first is the easiest and the last the hardest: 4 out of 10 are entries 0, 3, 6 and 9. As
    // n is at most m, no entry comes up twice, which matters because each is moved out. A single
    // one takes entry 0 and avoids dividing by zero.
    size_t at = n == 1 ? 0 : i * (m - 1) / (n - 1);
    chosen.push_back(std::move(pool[at]));
    // Levels follow the place in the choice, not the difficulty itself: 4 challenges over 3 levels
    // get 1, 1, 2 and 3.
    chosen.back().level = static_cast<int32_t>(1 + i * static_cast<size_t>(levels) / n);
  }
  return chosen;
}

}  // namespace

// Fewer pieces to place is easier; the search's nodes decide only between equal numbers.
bool Easier(const Challenge& a, const Challenge& b) {
  if (a.toPlace != b.toPlace) return a.toPlace < b.toPlace;
  return a.nodes < b.nodes;
}

ChallengeKeys::ChallengeKeys(const Completions& completions) : matrix_(completions.Matrix()) {
  const polysolve::Puzzle& puzzle = completions.Puzzle();
  std::vector<bool> mirrored;
  cells_ = polysolve::RegionSymmetries(puzzle, &mirrored);
  for (size_t g = 0; g < cells_.size(); ++g) {
    std::vector<int32_t> types(puzzle.types.size());
    for (size_t t = 0; t < types.size(); ++t) {
      // When pieces are one-sided, a mirrored placement belongs to the type of the mirrored piece,
      // so its type is exchanged too. Otherwise a symmetry moves the cells and leaves the type.
      types[t] = mirrored[g] && puzzle.oneSided ? puzzle.mirrorType[t] : static_cast<int32_t>(t);
    }
    types_.push_back(std::move(types));
  }
}

// Challenges that a symmetry carries into each other get the same key, whatever the order of their
// rows. Type 2 on cells 7 and 3 with type 0 on cells 1 and 0 reads 0 0 1 -1 2 3 7 -1 before the
// symmetries are compared.
std::vector<int32_t> ChallengeKeys::Key(const std::vector<int32_t>& placed) const {
  // Each placement as its type and sorted cells, the placements sorted: the smallest image.
  std::vector<int32_t> best;
  for (size_t g = 0; g < cells_.size(); ++g) {
    std::vector<std::vector<int32_t>> images;
    for (int32_t row : placed) {
      std::vector<int32_t> image = {types_[g][matrix_.type[row]]};
      for (int32_t k = matrix_.begin[row]; k < matrix_.begin[row + 1]; ++k) {
        image.push_back(cells_[g][matrix_.cells[k]]);
      }
      // The type stays in front; only the cells after it are sorted.
      std::sort(image.begin() + 1, image.end());
      images.push_back(std::move(image));
    }
    std::sort(images.begin(), images.end());
    std::vector<int32_t> key;
    for (const std::vector<int32_t>& image : images) {
      key.insert(key.end(), image.begin(), image.end());
      key.push_back(-1);
    }
    // The first image is taken without comparing, as an empty `best` would count as smaller than
    // any key with content.
    if (g == 0 || key < best) best = std::move(key);
  }
  return best;
}

// The count is widened before it is multiplied, so the product is formed in 64 bits.
ChallengeGathering::ChallengeGathering(const Completions& completions,
                                       const ChallengeSettings& settings)
    : keys_(completions),
      count_(settings.count),
      levels_(settings.levels),
      wanted_(static_cast<int64_t>(settings.count) * PoolFactor) {}

// Takes the tries in number order and returns true once no more are needed; later ones are ignored
// and not counted. The order matters, because it decides which of two equal challenges is kept and
// when the run of tries without a new one is long enough.
bool ChallengeGathering::Take(ChallengeTry next) {
  if (done_) return true;
  ++tries_;
  if (next.noSolution) {
    end_ = ChallengeEnd::NoSolution;
    return done_ = true;
  }
  // The insertion reports whether the key was new, so a repeated challenge counts as a try without
  // gain, just like one that found nothing.
  if (next.found && seen_.insert(keys_.Key(next.challenge.placed)).second) {
    pool_.push_back(std::move(next.challenge));
    sinceNew_ = 0;
  } else {
    ++sinceNew_;
  }
  if (Found() >= wanted_) return done_ = true;
  if (sinceNew_ >= Patience) {
    // Running out of new challenges is reported only when fewer than asked for were found;
    // otherwise the smaller pool still serves.
    if (Found() < count_) end_ = ChallengeEnd::Exhausted;
    return done_ = true;
  }
  return false;
}

// A cut counts only if the gathering had not ended by itself. The pool is moved out here, so its
// size is read before that and the method is meant to be called once.
ChallengeResult ChallengeGathering::Finish(std::optional<ChallengeEnd> cut) {
  ChallengeResult result;
  result.end = done_ || !cut ? end_ : *cut;
  result.tries = tries_;
  result.distinct = Found();
  result.challenges = Choose(std::move(pool_), count_, levels_);
  pool_.clear();
  return result;
}

// Feeds the tries to the gathering one number at a time until it is done or the run is cut.
// Without a cut, the result for a seed does not depend on the number of threads, since tries
// finished ahead are dropped when the gathering is done.
ChallengeResult MakeChallenges(const Completions& completions, const ChallengeSettings& settings) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  ChallengeGathering gathering(completions, settings);
  std::optional<ChallengeEnd> cut;
  Tries tries(completions, settings);
  Clock::time_point shown = start;
  for (int64_t number = 0; !gathering.Done();) {
    if (settings.stop && settings.stop->load()) {
      cut = ChallengeEnd::Interrupted;
      break;
    }
    double spent = std::chrono::duration<double>(Clock::now() - start).count();
    if (settings.timeLimit > 0 && spent >= settings.timeLimit) {
      cut = ChallengeEnd::TimeLimit;
      break;
    }
    if (settings.progress && Clock::now() - shown >= std::chrono::milliseconds(250)) {
      shown = Clock::now();
      settings.progress(gathering.Found(), gathering.Wanted(), number);
    }
    ChallengeTry next;
    // The short wait brings the loop back to the checks above during a long try; the number moves
    // on only when its try has arrived.
    if (!tries.Wait(number, std::chrono::milliseconds(20), next)) continue;
    ++number;
    gathering.Take(std::move(next));
  }
  tries.Cancel();
  return gathering.Finish(cut);
}

namespace {

// The words of one try: its flags, then those of a challenge found: its numbers, and its
// solution's and placed rows, each after its length.
constexpr int64_t FoundFlag = 1, NoSolutionFlag = 2;

}  // namespace

// The number of tries comes first. A single try found, with 3 to place, 40 nodes, number 7,
// solution rows 1 and 4 and placed row 4, is 1, 1, 3, 40, 7, 2, 1, 4, 1, 4. The level is left out,
// as Choose sets it later.
std::vector<int64_t> EncodeTries(const std::vector<ChallengeTry>& tries) {
  std::vector<int64_t> words = {static_cast<int64_t>(tries.size())};
  for (const ChallengeTry& t : tries) {
    words.push_back((t.found ? FoundFlag : 0) | (t.noSolution ? NoSolutionFlag : 0));
    if (!t.found) continue;
    const Challenge& c = t.challenge;
    words.insert(words.end(), {c.toPlace, c.nodes, c.tryNumber});
    for (const std::vector<int32_t>* rows : {&c.solution, &c.placed}) {
      words.push_back(static_cast<int64_t>(rows->size()));
      words.insert(words.end(), rows->begin(), rows->end());
    }
  }
  return words;
}

// Reads what EncodeTries writes, with `rows` the number of rows of the matrix. A word missing, out
// of range or left over gives no result at all, never a part of one.
std::optional<std::vector<ChallengeTry>> DecodeTries(std::span<const int64_t> words, int32_t rows) {
  size_t at = 0;
  // Moves on only past a word that exists and lies in the range, both ends included.
  auto next = [&](int64_t low, int64_t high) -> std::optional<int64_t> {
    if (at >= words.size() || words[at] < low || words[at] > high) return std::nullopt;
    return words[at++];
  };
  // Each try takes at least one word, so a count above the number of words is refused before
  // memory is set aside for it.
  const std::optional<int64_t> count = next(0, static_cast<int64_t>(words.size()));
  if (!count) return std::nullopt;
  std::vector<ChallengeTry> tries(static_cast<size_t>(*count));
  for (ChallengeTry& t : tries) {
    const std::optional<int64_t> flags = next(0, FoundFlag | NoSolutionFlag);
    if (!flags) return std::nullopt;
    t.found = (*flags & FoundFlag) != 0;
    t.noSolution = (*flags & NoSolutionFlag) != 0;
    if (!t.found) continue;
    Challenge& c = t.challenge;
    const std::optional<int64_t> toPlace = next(0, rows), nodes = next(0, INT64_MAX),
                                 tryNumber = next(0, INT64_MAX);
    if (!toPlace || !nodes || !tryNumber) return std::nullopt;
    c.toPlace = static_cast<int32_t>(*toPlace);
    c.nodes = *nodes;
    c.tryNumber = *tryNumber;
    for (std::vector<int32_t>* list : {&c.solution, &c.placed}) {
      const std::optional<int64_t> length = next(0, static_cast<int64_t>(words.size()));
      if (!length) return std::nullopt;
      for (int64_t k = 0; k < *length; ++k) {
        // A row must be an index into the matrix, so with 10 rows 9 is the highest accepted.
        const std::optional<int64_t> row = next(0, rows - 1);
        if (!row) return std::nullopt;
        list->push_back(static_cast<int32_t>(*row));
      }
    }
  }
  // Words after the last try mean that the lengths did not match the data.
  if (at != words.size()) return std::nullopt;
  return tries;
}

}  // namespace polychallenge
