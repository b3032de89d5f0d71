/*
 * Puts challenges into words, drawn blocks and listing entries. PiecesOf is the base of the last
 * two: it turns the matrix rows of a challenge into grids of piece numbers. ChallengeBlock writes
 * those grids and records where they stand in its text, and ListingEntry shifts the recorded
 * places by the text's position in the output. The two must therefore be called for the same
 * challenge, the block first.
 */
#include "polychallenge/challenge_text.h"

#include <algorithm>

namespace polychallenge {

using pieces::DrawingCell;

ChallengePieces PiecesOf(const Completions& completions, const Challenge& challenge) {
  const polysolve::Puzzle& puzzle = completions.Puzzle();
  const polysolve::CoverMatrix& matrix = completions.Matrix();
  ChallengePieces pieces;
  pieces.solution = polysolve::SolutionGridOf(puzzle, matrix, challenge.solution);
  // The corner of the box around the region, from which the solution's grid is indexed. The region
  // needs at least one cell.
  int32_t top = puzzle.region[0].row, left = puzzle.region[0].column;
  for (const DrawingCell& cell : puzzle.region) {
    top = std::min(top, cell.row);
    left = std::min(left, cell.column);
  }
  std::vector<bool> placed(static_cast<size_t>(puzzle.pieceCount), false);
  for (int32_t row : challenge.placed) {
    // One cell of a placement is enough to identify its piece, as the solution's grid names the
    // piece there. With the corner at (1,2) and a width of 6, cell (3,5) is entry 2 * 6 + 3 = 15.
    const DrawingCell& cell = puzzle.region[matrix.First(row)];
    int32_t at = (cell.row - top) * pieces.solution.width + cell.column - left;
    placed[pieces.solution.pieces[at]] = true;
  }
  pieces.start = pieces.solution;
  for (int32_t& piece : pieces.start.pieces) {
    // The test for -1 comes first, since squares outside the board would otherwise index `placed`
    // with a negative number.
    if (piece >= 0 && !placed[piece]) piece = -1;
  }
  for (int32_t piece = 0; piece < puzzle.pieceCount; ++piece) {
    if (!placed[piece]) pieces.toPlace.push_back(piece);
  }
  return pieces;
}

std::string Counted(int64_t count, const std::string& what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// The second line is put together from parts: `second` is empty for a finished run, or else a
// clause ending in "; " before the board.
std::string HeaderLines(const ChallengeResult& result, const ChallengeSettings& settings,
                        const std::string& board, const std::string& why) {
  std::string first = Counted(static_cast<int64_t>(result.challenges.size()), "challenge");
  std::string second, distinct = Counted(result.distinct, "distinct minimal challenge");
  std::string tries = std::to_string(result.tries) + (result.tries == 1 ? " try" : " tries");
  switch (result.end) {
    case ChallengeEnd::Finished:
      break;
    case ChallengeEnd::Exhausted:
      second = "fewer than the " + std::to_string(settings.count) + " asked for: " + distinct +
               " in " + tries + ", and none new in the last " + std::to_string(Patience) + "; ";
      break;
    case ChallengeEnd::NoSolution:
      // Without a solution there are no challenges to describe, so the reason takes the place of
      // levels and seed.
      return first + "\n" + board + "; " + why + "\n";
    case ChallengeEnd::Interrupted:
    case ChallengeEnd::TimeLimit: {
      bool interrupted = result.end == ChallengeEnd::Interrupted;
      first += interrupted ? " (partial: interrupted)" : " (partial: time limit)";
      second = distinct + " in " + tries +
               (interrupted ? " before the interrupt; " : " before the time limit; ");
      break;
    }
  }
  return first + "\n" + second + board + "; " + std::to_string(settings.levels) +
         " levels by the pieces to place, then the nodes of a plain search of them; seed " +
         std::to_string(settings.seed) + "\n";
}

// The places count bytes from the start of the returned text, its leading newline included. They
// are not touched when the result is empty, so test that before using them.
std::string ChallengeBlock(const polysolve::PuzzleInput& input, const Completions& completions,
                           const Challenge& challenge, int32_t number, BlockPlaces* places) {
  ChallengePieces pieces = PiecesOf(completions, challenge);
  std::string start = polysolve::GridDrawing(pieces.start, input.style);
  std::string solution = polysolve::GridDrawing(pieces.solution, input.style);
  if (start.empty() || solution.empty()) return "";
  std::string k = std::to_string(number);
  std::string text = "\nChallenge " + k + ": level " + std::to_string(challenge.level) + ", " +
                     Counted(static_cast<int64_t>(pieces.toPlace.size()), "piece") + " to place:";
  for (int32_t piece : pieces.toPlace) {
    text += ' ';
    text += static_cast<char>(input.style.pieceCharacter[piece]);
  }
  text += "\n";
  if (places) {
    // Taken just before the drawing is appended, so the text's size is where it begins; the end is
    // one past its last byte.
    places->boardBegin = text.size();
    places->boardEnd = text.size() + start.size();
  }
  text += start + "Solution " + k + ":\n";
  if (places) {
    places->solutionBegin = text.size();
    places->solutionEnd = text.size() + solution.size();
  }
  return text + solution;
}

// `at` must be the output position of the block's leading newline: a board beginning at byte 40 of
// a block written at 100 is listed from 140. The pieces are listed by character code, 'A' as 65,
// which needs no escaping in JSON.
std::string ListingEntry(const polysolve::PuzzleInput& input, const Completions& completions,
                         const Challenge& challenge, const BlockPlaces& places, size_t at) {
  std::string toPlace;
  for (int32_t piece : PiecesOf(completions, challenge).toPlace) {
    toPlace += (toPlace.empty() ? "" : ",") + std::to_string(input.style.pieceCharacter[piece]);
  }
  auto span = [&](size_t from, size_t to) {
    return "[" + std::to_string(at + from) + "," + std::to_string(at + to) + "]";
  };
  return "{\"level\":" + std::to_string(challenge.level) + ",\"toPlace\":[" + toPlace +
         "],\"board\":" + span(places.boardBegin, places.boardEnd) +
         ",\"solution\":" + span(places.solutionBegin, places.solutionEnd) + "}";
}

}  // namespace polychallenge
