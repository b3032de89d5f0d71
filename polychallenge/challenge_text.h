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

// The blocks of challenge `number` (from 1), each line ended; empty when the file leaves no
// character to draw a block with (see polysolve::GridDrawing).
std::string ChallengeBlock(const polysolve::PuzzleInput& input, const Completions& completions,
                           const Challenge& challenge, int32_t number);

// "N WHATs", and "1 WHAT" for one.
std::string Counted(int64_t count, const std::string& what);

}  // namespace polychallenge
