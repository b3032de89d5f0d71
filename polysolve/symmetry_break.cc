#include "polysolve/symmetry_break.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>
#include <tuple>

namespace polysolve {

using pieces::DrawingCell;

std::vector<std::vector<int32_t>> RegionSymmetries(const Puzzle& puzzle,
                                                   std::vector<bool>* mirrored) {
  std::vector<std::vector<int32_t>> group;
  std::vector<bool> mirrors;
  // A mirror that exchanges pieces with their partners is an element of its own even where
  // its cells' permutation is that of a turn.
  bool partners = false;
  for (size_t t = 0; t < puzzle.mirrorType.size(); ++t) {
    partners = partners || puzzle.mirrorType[t] != static_cast<int32_t>(t);
  }
  Shape region = Normalized(puzzle.region);
  // Search index of each normalized cell.
  const DrawingCell low = region.empty() ? DrawingCell{0, 0, 0} : BoxOf(puzzle.region).low;
  std::map<DrawingCell, int32_t> indexOf;
  for (int32_t i = 0; i < static_cast<int32_t>(puzzle.region.size()); ++i) {
    const DrawingCell& cell = puzzle.region[i];
    indexOf[{cell.row - low.row, cell.column - low.column, cell.layer - low.layer}] = i;
  }
  const Grid grid = puzzle.grid;
  for (int32_t t = 0; t < AllowedTransforms(!puzzle.MirrorsCount(), grid); ++t) {
    if (Transformed(region, t, grid) != region) continue;
    // The transform moved back to the corner: find its offset from the turned cells.
    DrawingCell shift = {0, 0, 0};
    bool first = true;
    for (const DrawingCell& cell : region) {
      DrawingCell turned = Transform(cell, t, grid);
      if (first || turned.row < shift.row) shift.row = turned.row;
      if (first || turned.column < shift.column) shift.column = turned.column;
      if (first || turned.layer < shift.layer) shift.layer = turned.layer;
      first = false;
    }
    std::vector<int32_t> permutation(puzzle.region.size());
    for (const auto& [cell, index] : indexOf) {
      DrawingCell turned = Transform(cell, t, grid);
      permutation[index] = indexOf.at(
          {turned.row - shift.row, turned.column - shift.column, turned.layer - shift.layer});
    }
    // A region one cell wide is mapped cell by cell onto itself by a mirror along it: a
    // permutation already in the group.
    bool mirror = IsMirror(t, grid) && partners;
    bool known = false;
    for (size_t g = 0; g < group.size() && !known; ++g) {
      known = group[g] == permutation && (mirrors[g] && partners) == mirror;
    }
    if (!known) {
      group.push_back(std::move(permutation));
      mirrors.push_back(IsMirror(t, grid));
    }
  }
  if (mirrored) *mirrored = mirrors;
  return group;
}

RowFinder::RowFinder(const CoverMatrix& matrix)
    : matrix_(matrix), firstBegin_(matrix.cellCount + 1, 0), byFirst_(matrix.Rows()) {
  for (int32_t row = 0; row < matrix.Rows(); ++row) ++firstBegin_[matrix.First(row) + 1];
  std::partial_sum(firstBegin_.begin(), firstBegin_.end(), firstBegin_.begin());
  std::vector<int32_t> next(firstBegin_.begin(), firstBegin_.end() - 1);
  for (int32_t row = 0; row < matrix.Rows(); ++row) byFirst_[next[matrix.First(row)]++] = row;
}

int32_t RowFinder::ImageOf(int32_t row, const std::vector<int32_t>& cells,
                           const std::vector<int32_t>& types) const {
  const int32_t* const begin = matrix_.cells.data() + matrix_.begin[row];
  const int32_t size = matrix_.begin[row + 1] - matrix_.begin[row];
  std::vector<int32_t> moved(begin, begin + size);
  for (int32_t& cell : moved) cell = cells[cell];
  std::sort(moved.begin(), moved.end());
  const int32_t type = types[matrix_.type[row]];
  for (int32_t k = firstBegin_[moved[0]]; k < firstBegin_[moved[0] + 1]; ++k) {
    const int32_t other = byFirst_[k];
    if (matrix_.type[other] == type && matrix_.begin[other + 1] - matrix_.begin[other] == size &&
        std::equal(moved.begin(), moved.end(), matrix_.cells.begin() + matrix_.begin[other])) {
      return other;
    }
  }
  throw std::out_of_range("a placement's image is no row of the matrix");
}

std::vector<int32_t> RowImages(const CoverMatrix& matrix, const std::vector<int32_t>& cells,
                               const std::vector<int32_t>& types) {
  RowFinder finder(matrix);
  std::vector<int32_t> images(matrix.Rows());
  for (int32_t row = 0; row < matrix.Rows(); ++row) images[row] = finder.ImageOf(row, cells, types);
  return images;
}

SymmetryBreak BreakSymmetry(const Puzzle& puzzle, const CoverMatrix& matrix) {
  SymmetryBreak result;
  std::vector<bool> mirrored;
  result.group = RegionSymmetries(puzzle, &mirrored);
  const auto& group = result.group;
  std::vector<int32_t> same(puzzle.types.size());
  for (size_t t = 0; t < same.size(); ++t) same[t] = static_cast<int32_t>(t);
  for (size_t g = 0; g < group.size(); ++g) {
    result.typeMap.push_back(mirrored[g] && puzzle.oneSided ? puzzle.mirrorType : same);
  }

  RowFinder finder(matrix);
  auto image = [&](int32_t row, size_t g) {
    return finder.ImageOf(row, group[g], result.typeMap[g]);
  };

  struct Candidate {
    int32_t type, partner;
    std::vector<int32_t> rows;
    std::vector<std::vector<int32_t>> stabilizers;
    int32_t fixed = 0;  // representatives with a stabilizer beyond the identity
    // The tilings the search finds for every class that starts on a representative: the
    // size of its stabilizer, summed over the representatives.
    size_t weight = 0;
  };
  bool haveBest = false;
  Candidate best;
  for (int32_t t = 0; t < static_cast<int32_t>(puzzle.types.size()); ++t) {
    if (puzzle.types[t].pieces.size() != 1) continue;
    // A one-sided piece that the mirrors map onto its partner, itself a single piece, is
    // restricted under the elements that keep it (the turns), and the mirrors are left to the
    // test of keys (symmetry.md, "A first piece with a mirror partner").
    int32_t partner = -1;
    for (const std::vector<int32_t>& types : result.typeMap) {
      if (types[t] != t) partner = types[t];
    }
    if (partner >= 0 && puzzle.types[partner].pieces.size() != 1) continue;
    Candidate candidate{t, partner, {}, {}, 0, 0};
    std::vector<bool> covered(matrix.Rows(), false);
    for (int32_t row = 0; row < matrix.Rows(); ++row) {
      if (matrix.type[row] != t || covered[row]) continue;
      candidate.rows.push_back(row);
      std::vector<int32_t> stabilizer;
      for (int32_t g = 0; g < static_cast<int32_t>(group.size()); ++g) {
        if (result.typeMap[g][t] != t) continue;
        int32_t other = image(row, static_cast<size_t>(g));
        covered[other] = true;
        if (g > 0 && other == row) stabilizer.push_back(g);
      }
      if (!stabilizer.empty()) ++candidate.fixed;
      candidate.weight += 1 + stabilizer.size();
      candidate.stabilizers.push_back(std::move(stabilizer));
    }
    if (candidate.rows.empty()) continue;
    // On an equal weight, fewer representatives are fewer searches from the root: in 3x30 the
    // one-sided X (14 places, each fixed by the mirror along the strip) beats the V and the W
    // (28 places, none fixed) by 12 times.
    auto order = [](const Candidate& c) {
      return std::make_tuple(c.weight, c.rows.size(), c.fixed);
    };
    if (!haveBest || order(candidate) < order(best)) {
      best = std::move(candidate);
      haveBest = true;
    }
  }
  if (haveBest) {
    result.firstType = best.type;
    result.firstRows = std::move(best.rows);
    result.stabilizers = std::move(best.stabilizers);
    result.firstPartner = best.partner;
    if (best.partner >= 0) {
      // The images of the rows of the first type and of its partner, the only ones asked for.
      result.rowImages.assign(group.size(), std::vector<int32_t>(matrix.Rows(), -1));
      for (int32_t row = 0; row < matrix.Rows(); ++row) {
        if (matrix.type[row] != best.type && matrix.type[row] != best.partner) continue;
        for (size_t g = 0; g < group.size(); ++g) result.rowImages[g][row] = image(row, g);
      }
    }
  } else {
    result.checkWholeGroup = group.size() > 1;
  }
  return result;
}

}  // namespace polysolve
