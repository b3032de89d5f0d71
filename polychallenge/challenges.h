// Challenges: some pieces of a set fixed on the board, so that the others fill the rest in
// exactly one way, and none of the fixed ones can be taken away without losing that.
//
// Each try starts from a tiling of the board that a few random placements lead the search
// to, and takes its pieces away one at a time in a random order, keeping a piece only where
// the rest would no longer be unique; what is left is minimal, since a piece that could not
// go with more pieces placed cannot go with fewer. Tries are numbered and each has its own
// random numbers from the seed and its number, and their results are taken in number order,
// so the threads only change how fast the challenges come.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "polychallenge/completions.h"

namespace polychallenge {

struct Challenge {
  std::vector<int32_t> solution;  // the rows of the tiling, in row order
  std::vector<int32_t> placed;    // the rows of it fixed on the board, in row order
  int32_t toPlace = 0;            // pieces left to place
  int64_t nodes = 0;              // Completions::SearchNodes of the placed rows
  int32_t level = 0;              // 1 to the number of levels
  int64_t tryNumber = 0;          // of the try that found it, from 0
};

struct ChallengeSettings {
  int32_t count = 24, levels = 4;
  uint64_t seed = 1;
  int32_t threads = 1;
  const std::atomic<bool>* stop = nullptr;  // Ctrl-C: looked at about every 20 ms
  double timeLimit = 0;                     // seconds from the call, 0 for none
  // Called on the calling thread about every quarter of a second: distinct challenges so
  // far, of those wanted, and the tries made.
  std::function<void(int64_t found, int64_t wanted, int64_t tries)> progress;
};

// Distinct challenges are gathered up to this many times the number asked for, so that the
// ones written can be spread over every difficulty found.
inline constexpr int32_t PoolFactor = 2;
// Tries in a row without a new challenge after which the board is taken to have no more.
inline constexpr int64_t Patience = 1024;

enum class ChallengeEnd {
  Finished,     // as many as asked for
  Exhausted,    // fewer: Patience tries in a row found nothing new
  NoSolution,   // the board cannot be filled at all
  Interrupted,  // the stop flag
  TimeLimit,
};

struct ChallengeResult {
  std::vector<Challenge> challenges;  // in level order, easiest first
  ChallengeEnd end = ChallengeEnd::Finished;
  int64_t tries = 0;
  int64_t distinct = 0;  // distinct minimal challenges found, those written among them
};

// The placed rows as a key that is the same for two challenges exactly when a symmetry of the
// board (among the puzzle's: RegionSymmetries) maps one onto the other.
class ChallengeKeys {
 public:
  explicit ChallengeKeys(const Completions& completions);
  std::vector<int32_t> Key(const std::vector<int32_t>& placed) const;

 private:
  const polysolve::CoverMatrix& matrix_;
  std::vector<std::vector<int32_t>> cells_, types_;  // of each element of the group
};

ChallengeResult MakeChallenges(const Completions& completions, const ChallengeSettings& settings);

// The result of try `number` of a seed.
struct ChallengeTry {
  bool found = false, noSolution = false, cancelled = false;
  Challenge challenge;  // when found
};

// Try `number`: a tiling that a few random placements lead to, then its pieces taken away in
// a random order while the rest stays unique. stop is the try's own flag (see
// Completions::Count); cancelled stops it, and the result says so.
ChallengeTry MakeTry(const Completions& completions, uint64_t seed, int64_t tryNumber,
                     std::atomic<bool>& stop, const std::atomic<bool>& cancelled);

// The tries' results taken in number order from the first, kept where they are new up to the
// symmetries of the board, until there are enough to choose from or the board has no more.
// MakeChallenges gathers its threads' tries with it; tries made elsewhere (the browser's
// workers) can be gathered the same way, with the same challenges as the outcome.
class ChallengeGathering {
 public:
  // completions must outlive this.
  ChallengeGathering(const Completions& completions, const ChallengeSettings& settings);
  // Takes the next try's result; true once no more tries are wanted.
  bool Take(ChallengeTry next);
  bool Done() const { return done_; }
  // Distinct challenges so far, and the number to choose from that ends the gathering.
  int64_t Found() const { return static_cast<int64_t>(pool_.size()); }
  int64_t Wanted() const { return wanted_; }
  int64_t Tries() const { return tries_; }
  // The challenges chosen from those gathered; cut (Interrupted or TimeLimit) when the
  // gathering was stopped before it was done.
  ChallengeResult Finish(std::optional<ChallengeEnd> cut = std::nullopt);

 private:
  ChallengeKeys keys_;
  int32_t count_, levels_;
  int64_t wanted_, tries_ = 0, sinceNew_ = 0;
  bool done_ = false;
  ChallengeEnd end_ = ChallengeEnd::Finished;
  std::set<std::vector<int32_t>> seen_;
  std::vector<Challenge> pool_;
};

// Tries' results as words, to hand between instances that hold the same completions, and
// back; nothing when the words are not tries of a board of `rows` placements.
std::vector<int64_t> EncodeTries(const std::vector<ChallengeTry>& tries);
std::optional<std::vector<ChallengeTry>> DecodeTries(std::span<const int64_t> words, int32_t rows);

// The difficulty order: more pieces to place, then more nodes, is harder; ties keep the order
// of the tries.
bool Easier(const Challenge& a, const Challenge& b);

}  // namespace polychallenge
