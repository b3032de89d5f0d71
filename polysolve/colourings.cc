#include "polysolve/colourings.h"

#include <algorithm>

namespace polysolve {

namespace {

int32_t Mod(int32_t value, int32_t k) {
  int32_t m = value % k;
  return m < 0 ? m + k : m;
}

// Where the orientations of a piece are moved to: for each orientation, its offsets.
using Offsets = std::vector<std::vector<GridCell>>;

// The numbers of coloured cells a piece covers, over its orientations at the given offsets.
// A colouring (Coloured) is a function of a cell, true for the coloured ones.
template <class Coloured>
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

// Whether one count of each piece, from its covered counts (counts[p] for piece p), can add up
// to the target: the sums reached so far as a set of bits 0 to target, grown piece by piece.
bool CountsReach(const std::vector<ColouringPiece>& pieces,
                 const std::vector<std::vector<int32_t>>& counts, int32_t target) {
  size_t words = static_cast<size_t>(target) / 64 + 1;
  std::vector<uint64_t> reach(words, 0), next(words);
  reach[0] = 1;
  for (size_t p = 0; p < pieces.size(); ++p) {
    for (int32_t copy = 0; copy < pieces[p].copies; ++copy) {
      std::fill(next.begin(), next.end(), 0);
      for (int32_t count : counts[p]) {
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

template <class Coloured>
int32_t ColouredCells(const std::vector<GridCell>& region, const Coloured& coloured) {
  return static_cast<int32_t>(std::count_if(region.begin(), region.end(), coloured));
}

// The region's cells as a grid of flags over its bounding box, for quick look-ups.
class RegionGrid {
 public:
  explicit RegionGrid(const std::vector<GridCell>& region) : low_(region[0]), size_{1, 1, 1} {
    GridCell high = region[0];
    for (const GridCell& cell : region) {
      for (int32_t a = 0; a < 3; ++a) {
        low_[a] = std::min(low_[a], cell[a]);
        high[a] = std::max(high[a], cell[a]);
      }
    }
    for (int32_t a = 0; a < 3; ++a) size_[a] = high[a] - low_[a] + 1;
    inside_.assign(static_cast<size_t>(size_[0]) * size_[1] * size_[2], false);
    for (const GridCell& cell : region) inside_[Index(cell)] = true;
  }
  bool Inside(const GridCell& cell) const {
    for (int32_t a = 0; a < 3; ++a) {
      if (cell[a] < low_[a] || cell[a] >= low_[a] + size_[a]) return false;
    }
    return inside_[Index(cell)];
  }

 private:
  size_t Index(const GridCell& cell) const {
    return (static_cast<size_t>(cell[2] - low_[2]) * size_[1] + (cell[1] - low_[1])) * size_[0] +
           (cell[0] - low_[0]);
  }
  GridCell low_, size_;
  std::vector<bool> inside_;
};

// Where the placements inside the region lie along each axis: for each piece, orientation and
// axis, the distinct coordinates along the axis of the offsets that move the orientation
// inside the region (at most the region's extent each, however many placements there are).
using AxisOffsets = std::vector<std::vector<std::array<std::vector<int32_t>, 3>>>;

AxisOffsets OffsetsInside(const std::vector<GridCell>& region,
                          const std::vector<ColouringPiece>& pieces) {
  RegionGrid grid(region);
  AxisOffsets inside;
  for (const ColouringPiece& piece : pieces) {
    auto& offsets = inside.emplace_back();
    for (const std::vector<GridCell>& orientation : piece.orientations) {
      std::array<std::vector<int32_t>, 3>& fits = offsets.emplace_back();
      for (const GridCell& anchor : region) {
        GridCell offset = {anchor[0] - orientation[0][0], anchor[1] - orientation[0][1],
                           anchor[2] - orientation[0][2]};
        if (std::all_of(orientation.begin(), orientation.end(), [&](const GridCell& cell) {
              return grid.Inside({cell[0] + offset[0], cell[1] + offset[1], cell[2] + offset[2]});
            })) {
          for (int32_t a = 0; a < 3; ++a) fits[a].push_back(offset[a]);
        }
      }
      for (std::vector<int32_t>& along : fits) {
        std::sort(along.begin(), along.end());
        along.erase(std::unique(along.begin(), along.end()), along.end());
      }
    }
  }
  return inside;
}

// Stripes along the axis mod k, numbered from `first`: for each piece p and each r, the numbers
// of cells of the stripes r mod k that a placement of p inside the region covers
// (counts[p][r]). Moving a placement by k along the axis covers as many of each, so each
// orientation is taken at one offset of each residue mod k.
std::vector<std::vector<std::vector<int32_t>>> StripeCounts(
    const std::vector<ColouringPiece>& pieces, const AxisOffsets& inside, int32_t axis,
    int32_t first, int32_t k) {
  std::vector<std::vector<std::vector<int32_t>>> counts(pieces.size());
  std::vector<bool> seen(k);
  std::vector<int32_t> histogram(k);
  for (size_t p = 0; p < pieces.size(); ++p) {
    counts[p].resize(k);
    for (size_t o = 0; o < pieces[p].orientations.size(); ++o) {
      std::fill(seen.begin(), seen.end(), false);
      for (int32_t offset : inside[p][o][axis]) {
        int32_t residue = Mod(offset - first, k);
        if (seen[residue]) continue;
        seen[residue] = true;
        std::fill(histogram.begin(), histogram.end(), 0);
        for (const GridCell& cell : pieces[p].orientations[o])
          ++histogram[Mod(cell[axis] + residue, k)];
        for (int32_t r = 0; r < k; ++r) counts[p][r].push_back(histogram[r]);
      }
    }
    for (std::vector<int32_t>& list : counts[p]) {
      std::sort(list.begin(), list.end());
      list.erase(std::unique(list.begin(), list.end()), list.end());
    }
  }
  return counts;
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
  auto dark = [](const GridCell& cell) { return Mod(cell[0] + cell[1] + cell[2], 2) == 0; };
  int32_t darkCells = ColouredCells(region, dark);
  std::vector<std::vector<int32_t>> counts;
  for (size_t p = 0; p < pieces.size(); ++p)
    counts.push_back(CoveredCounts(pieces[p], offsets[p], dark));
  if (CountsReach(pieces, counts, darkCells)) return "";
  return "coloured as a chessboard, the region has " + std::to_string(darkCells) +
         " cells of one colour and " + std::to_string(region.size() - darkCells) +
         " of the other, which the pieces cannot match";
}

std::string StripeImpossibility(const std::vector<GridCell>& region,
                                const std::vector<ColouringPiece>& pieces) {
  if (region.empty()) return "";
  static const char* const kNames[3] = {"column", "row", "layer"};
  AxisOffsets inside = OffsetsInside(region, pieces);
  for (int32_t axis = 0; axis < 3; ++axis) {
    auto [low, high] = std::minmax_element(
        region.begin(), region.end(),
        [axis](const GridCell& a, const GridCell& b) { return a[axis] < b[axis]; });
    int32_t first = (*low)[axis], extent = (*high)[axis] - first + 1;
    for (int32_t k = 2; k <= std::min(extent, MaxStripePeriod); ++k) {
      std::vector<std::vector<std::vector<int32_t>>> counts =
          StripeCounts(pieces, inside, axis, first, k);
      std::vector<std::vector<int32_t>> ofStripe(pieces.size());
      for (int32_t r = 0; r < k; ++r) {
        int32_t coloured = ColouredCells(
            region, [&](const GridCell& cell) { return Mod(cell[axis] - first, k) == r; });
        for (size_t p = 0; p < pieces.size(); ++p) ofStripe[p] = counts[p][r];
        if (CountsReach(pieces, ofStripe, coloured)) continue;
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
