// The whole run of polychallenge, from its command line to its exit status.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace polychallenge {

// The whole run of polychallenge ARGUMENTS (argv[0] the program's name). Returns the exit
// status, or ends the run itself (Fail) with status 1 on a fault in an input file.
[[nodiscard]] int RunPolychallenge(int argc, char** argv);

// The same run with its tries made elsewhere (the engine's workers, one prepared run each):
// each batch of tries is data, one prepared run takes them all in number order, and Finish
// writes what RunPolychallenge writes for the same command line, whatever made the tries.
class PreparedChallenges {
 public:
  struct State;
  explicit PreparedChallenges(std::unique_ptr<State> state);
  PreparedChallenges(PreparedChallenges&&) noexcept;
  ~PreparedChallenges();

  // Makes tries first to first + count - 1 on this thread; their results as words.
  std::vector<int64_t> MakeTries(int64_t first, int32_t count);
  // Takes the results of the next tries (words of MakeTries) in number order: true once no
  // more are wanted (or --time-limit has passed), nothing when the words are not tries.
  std::optional<bool> TakeTries(std::span<const int64_t> words);
  // Distinct challenges taken so far, and the number that ends the making.
  int64_t Found() const;
  int64_t Wanted() const;
  // Writes the challenges taken, and the cards, as RunPolychallenge does, and returns the
  // exit status or ends the run.
  int Finish();
  // What Finish wrote, as JSON for the page: {"header": [from, to], "challenges": [{"level",
  // "toPlace": [the bytes of the pieces' characters], "board": [from, to], "solution": [from,
  // to]}]}, with header the bytes of the two first lines in standard output, board and
  // solution those of the challenge's two drawing blocks.
  const std::string& Listing() const;

 private:
  friend int RunPolychallenge(int argc, char** argv);
  std::unique_ptr<State> state_;
};

// Reads the command line and the files and builds the completions; or, where a run needs no
// tries (--help, a usage error, --subsets, a board that cannot be filled), ends it as
// RunPolychallenge does and gives its status.
std::variant<PreparedChallenges, int> PrepareChallenges(int argc, char** argv);

}  // namespace polychallenge
