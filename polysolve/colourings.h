// Colourings that show at once that a region cannot be filled. Colour some cells of the grid;
// every piece, however it is turned and wherever it lies, covers a number of coloured cells
// from a small set; in a tiling those numbers add up to the region's coloured cells. When no
// choice of one number per piece does, there is no tiling. The proofs are in symmetry.md
// ("Boards ruled out before the search").
//
// The tests take cells of two or three dimensions alike, so that a board of cubes is tested
// per axis in the same way as a flat one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace polysolve {

// A cell of the square grid or of the cubic one: column, row and layer (0 on a flat board).
using GridCell = std::array<int32_t, 3>;

// One type of piece, as the colourings see it: every orientation the search may place it in
// (each a list of cells, at any position), and how many pieces it has.
struct ColouringPiece {
  std::vector<std::vector<GridCell>> orientations;
  int32_t copies = 1;
};

// The chessboard: the cells whose coordinates add up to an even number. Returns the reason to
// print when the pieces cannot cover the region's cells of that colour, or "".
std::string ChessboardImpossibility(const std::vector<GridCell>& region,
                                    const std::vector<ColouringPiece>& pieces);

// Stripes: numbering the region's columns (rows, layers) from 0 at its first one, the cells
// of the columns whose number is r mod k, for every k from 2 to the region's extent along that
// axis (at most MaxStripePeriod) and every r. Returns the reason to print for the first such
// colouring whose cells the pieces cannot cover, or "". Axes the region does not extend along
// are skipped.
inline constexpr int32_t MaxStripePeriod = 12;
std::string StripeImpossibility(const std::vector<GridCell>& region,
                                const std::vector<ColouringPiece>& pieces);

}  // namespace polysolve
