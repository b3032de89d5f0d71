// Challenges as cards to print, written as SVG: one card a challenge, titled "Challenge K" with
// its level, the board with its placed pieces in their colours and characters and the pieces
// to place beside it; then, from a new page, one card a solution, titled "Solution K". Cards
// are laid out in rows on pages of the paper's size, stacked one under the other in the
// document, each page a group "page-N" of the paper's size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "polychallenge/challenges.h"
#include "polychallenge/subsets.h"
#include "polysolve/puzzle_input.h"

namespace polychallenge {

struct Paper {
  const char* name;
  double width, height;  // mm
};
inline constexpr Paper A4{"a4", 210, 297};
inline constexpr Paper Letter{"letter", 215.9, 279.4};

struct CardSettings {
  double cell = 5;  // the side of one square, in mm
  Paper paper = A4;
};

struct CardDocument {
  std::string svg;
  int32_t pages = 0;
};

CardDocument ChallengeCards(const polysolve::PuzzleInput& input, const Completions& completions,
                            const std::vector<Challenge>& challenges, const CardSettings& settings);

// One card a rectangle of the list, titled with its line's "H by W: C1 C2 ...": the rectangle's
// outline, and its pieces beside it.
CardDocument SubsetCards(const polysolve::PuzzleInput& input, const std::vector<SubsetLine>& lines,
                         int32_t height, const CardSettings& settings);

// The hue in degrees of each piece of the drawing, by the pieces' colour rule
// (pieces::CharacterHues), as the designer page colours their characters.
std::vector<double> PieceHues(const polysolve::DrawingStyle& style);

}  // namespace polychallenge
