#include "polysolve/colourings.h"

#include <algorithm>
#include <functional>

namespace polysolve {

namespace {

int32_t Mod(int32_t value, int32_t k) {
  int32_t m = value % k;
  return m < 0 ? m + k : m;
}

using Coloured = std::function<bool(const GridCell&)>;

// Where the orientations of a piece are moved to: for each orientation, its offsets.
using Offsets = std::vector<std::vector<GridCell>>;

// The numbers of coloured cells a piece covers, over its orientations at the given offsets.
std::vector<int32_t> CoveredCounts(const ColouringPiece& piece, const Offsets& offsets,
                                   const Coloured& coloured) {
  std::vector<int32_t> counts;
  for (size_t o = 0; o < piece.orientations.size(); ++o) {
    for (const GridCell& offset : offsets[o]) {
      int32_t count = 0;
      for (const GridCell& cell : piece.orientations[o]) {
        count += coloured({cell[0] + offset[0], cell[1] + offset[1], cell[2] + offset[2]});
      }
      counts.push_back(count);
    }
  }
  std::sort(counts.begin(), counts.end());
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  return counts;
}

// Whether one count of each piece, from its covered counts, can add up to the target: the sums
// reached so far as a set of bits 0 to target, grown piece by piece.
bool CountsReach(const std::vector<ColouringPiece>& pieces, const std::vector<Offsets>& offsets,
                 const Coloured& coloured, int32_t target) {
  size_t words = static_cast<size_t>(target) / 64 + 1;
  std::vector<uint64_t> reach(words, 0), next(words);
  reach[0] = 1;
  for (size_t p = 0; p < pieces.size(); ++p) {
    const ColouringPiece& piece = pieces[p];
    std::vector<int32_t> counts = CoveredCounts(piece, offsets[p], coloured);
    for (int32_t copy = 0; copy < piece.copies; ++copy) {
      std::fill(next.begin(), next.end(), 0);
      for (int32_t count : counts) {
        size_t shift = static_cast<size_t>(count) / 64, bits = static_cast<size_t>(count) % 64;
        for (size_t i = words; i-- > shift;) {
          uint64_t moved = reach[i - shift] << bits;
          if (bits > 0 && i > shift) moved |= reach[i - shift - 1] >> (64 - bits);
          next[i] |= moved;
        }
      }
      reach.swap(next);
    }
  }
  return (reach[static_cast<size_t>(target) / 64] >> (target % 64) & 1) != 0;
}

int32_t ColouredCells(const std::vector<GridCell>& region, const Coloured& coloured) {
  return static_cast<int32_t>(std::count_if(region.begin(), region.end(), coloured));
}

// For each piece and orientation, the offsets that move it inside the region.
std::vector<Offsets> OffsetsInside(const std::vector<GridCell>& region,
                                   const std::vector<ColouringPiece>& pieces) {
  std::vector<GridCell> sorted = region;
  std::sort(sorted.begin(), sorted.end());
  std::vector<Offsets> inside;
  for (const ColouringPiece& piece : pieces) {
    Offsets& offsets = inside.emplace_back();
    for (const std::vector<GridCell>& orientation : piece.orientations) {
      std::vector<GridCell>& fits = offsets.emplace_back();
      for (const GridCell& anchor : sorted) {
        GridCell offset = {anchor[0] - orientation[0][0], anchor[1] - orientation[0][1],
                           anchor[2] - orientation[0][2]};
        if (std::all_of(orientation.begin(), orientation.end(), [&](const GridCell& cell) {
              return std::binary_search(
                  sorted.begin(), sorted.end(),
                  GridCell{cell[0] + offset[0], cell[1] + offset[1], cell[2] + offset[2]});
            })) {
          fits.push_back(offset);
        }
      }
    }
  }
  return inside;
}

// The offsets reduced to one of each residue mod k along the axis (the other coordinates 0):
// moving a piece by k along the axis keeps the cells it covers of every colour.
std::vector<Offsets> Residues(const std::vector<Offsets>& offsets, int32_t axis, int32_t k) {
  std::vector<Offsets> residues;
  for (const Offsets& piece : offsets) {
    Offsets& reduced = residues.emplace_back();
    for (const std::vector<GridCell>& orientation : piece) {
      std::vector<GridCell>& out = reduced.emplace_back();
      for (const GridCell& offset : orientation) {
        GridCell residue = {0, 0, 0};
        residue[axis] = Mod(offset[axis], k);
        out.push_back(residue);
      }
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
    }
  }
  return residues;
}

}  // namespace

std::string ChessboardImpossibility(const std::vector<GridCell>& region,
                                    const std::vector<ColouringPiece>& pieces) {
  // Moving a piece by one step along any axis changes the colour of each of its cells, so
  // two offsets along the first axis give what every position gives.
  std::vector<Offsets> offsets;
  for (const ColouringPiece& piece : pieces) {
    offsets.emplace_back(piece.orientations.size(), std::vector<GridCell>{{0, 0, 0}, {1, 0, 0}});
  }
  Coloured dark = [](const GridCell& cell) { return Mod(cell[0] + cell[1] + cell[2], 2) == 0; };
  int32_t darkCells = ColouredCells(region, dark);
  if (CountsReach(pieces, offsets, dark, darkCells)) return "";
  return "coloured as a chessboard, the region has " + std::to_string(darkCells) +
         " cells of one colour and " + std::to_string(region.size() - darkCells) +
         " of the other, which the pieces cannot match";
}

std::string StripeImpossibility(const std::vector<GridCell>& region,
                                const std::vector<ColouringPiece>& pieces) {
  if (region.empty()) return "";
  static const char* const kNames[3] = {"column", "row", "layer"};
  std::vector<Offsets> inside = OffsetsInside(region, pieces);
  for (int32_t axis = 0; axis < 3; ++axis) {
    auto [low, high] = std::minmax_element(
        region.begin(), region.end(),
        [axis](const GridCell& a, const GridCell& b) { return a[axis] < b[axis]; });
    int32_t first = (*low)[axis], extent = (*high)[axis] - first + 1;
    for (int32_t k = 2; k <= std::min(extent, MaxStripePeriod); ++k) {
      std::vector<Offsets> residues = Residues(inside, axis, k);
      for (int32_t r = 0; r < k; ++r) {
        Coloured stripe = [axis, first, k, r](const GridCell& cell) {
          return Mod(cell[axis] - first, k) == r;
        };
        int32_t coloured = ColouredCells(region, stripe);
        if (CountsReach(pieces, residues, stripe, coloured)) continue;
        std::string name = kNames[axis];
        return "coloured by " + name + "s mod " + std::to_string(k) + ", the region has " +
               std::to_string(coloured) + " cells in " + name + "s " + std::to_string(r) + " mod " +
               std::to_string(k) + " (its first " + name + " 0), which the pieces cannot match";
      }
    }
  }
  return "";
}

}  // namespace polysolve
