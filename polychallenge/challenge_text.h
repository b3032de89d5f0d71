// What polychallenge writes: "N challenges", a line about the board, the levels and the seed,
// then each challenge with its pieces to place, drawn as a block that the programs read, and
// its solution drawn the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "polychallenge/challenges.h"
#include "polysolve/puzzle_input.h"
#include "polysolve/solution_drawing.h"

namespace polychallenge {

// A challenge as the drawing's pieces: the solution's grid, the placed pieces' grid (the
// pieces to place taken off), and the pieces to place, in the drawing's order.
struct ChallengePieces {
  polysolve::SolutionGrid solution, start;
  std::vector<int32_t> toPlace;
};
ChallengePieces PiecesOf(const Completions& completions, const Challenge& challenge);

// The two first lines. `board` says what the board is; `why` is why there are none, for a
// board that cannot be filled.
std::string HeaderLines(const ChallengeResult& result, const ChallengeSettings& settings,
                        const std::string& board, const std::string& why);

// Where the two drawing blocks stand in the text of a challenge: from and to, in bytes.
struct BlockPlaces {
  size_t boardBegin = 0, boardEnd = 0, solutionBegin = 0, solutionEnd = 0;
};

// The blocks of challenge `number` (from 1), each line ended, and where they stand in it;
// empty when the file leaves no character to draw a block with (see polysolve::GridDrawing).
std::string ChallengeBlock(const polysolve::PuzzleInput& input, const Completions& completions,
                           const Challenge& challenge, int32_t number,
                           BlockPlaces* places = nullptr);

// The challenge's entry in PreparedChallenges::Listing, for its text written from byte `at`
// of the output on.
std::string ListingEntry(const polysolve::PuzzleInput& input, const Completions& completions,
                         const Challenge& challenge, const BlockPlaces& places, size_t at);

// "N WHATs", and "1 WHAT" for one.
std::string Counted(int64_t count, const std::string& what);

}  // namespace polychallenge
