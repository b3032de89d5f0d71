#include "polysolve/fixed_tilings.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace polysolve {

namespace {

// The search for tilings that are unions of orbits: the first empty cell, in search order, is
// covered by the orbit of each placement whose first cell it is, when the orbit's placements
// are disjoint, fit, and leave pieces enough of their types.
class OrbitWalk {
 public:
  OrbitWalk(const CoverMatrix& matrix, std::span<const int32_t> copies,
            const std::vector<int32_t>& image, const std::atomic<bool>& stop)
      : matrix_(matrix),
        stop_(stop),
        words_((matrix.cellCount + 63) / 64),
        remaining_(copies.begin(), copies.end()) {
    rowsAt_.assign(matrix.cellCount, {});
    orbitBegin_.push_back(0);
    std::vector<uint64_t> mask(words_);
    for (int32_t row = 0; row < matrix.Rows(); ++row) {
      // The orbit of the row; kept only when its placements do not overlap.
      std::fill(mask.begin(), mask.end(), 0);
      bool disjoint = true;
      size_t start = orbitRows_.size();
      int32_t other = row;
      do {
        for (int32_t k = matrix.begin[other]; k < matrix.begin[other + 1]; ++k) {
          uint64_t bit = uint64_t{1} << (matrix.cells[k] % 64);
          disjoint = disjoint && !(mask[matrix.cells[k] / 64] & bit);
          mask[matrix.cells[k] / 64] |= bit;
        }
        orbitRows_.push_back(other);
        other = image[other];
      } while (other != row);
      if (!disjoint) {
        orbitRows_.resize(start);
        continue;
      }
      rowsAt_[matrix.First(row)].push_back(static_cast<int32_t>(orbitBegin_.size()) - 1);
      orbitBegin_.push_back(static_cast<int32_t>(orbitRows_.size()));
      orbitMasks_.insert(orbitMasks_.end(), mask.begin(), mask.end());
    }
    board_.assign(words_, 0);
    int32_t spare = words_ * 64 - matrix.cellCount;
    if (spare > 0) board_.back() = ~uint64_t{0} << (64 - spare);
  }

  int64_t Count() {
    if (stop_.load(std::memory_order_relaxed)) {
      stopped_ = true;
      return 0;
    }
    int32_t cell = FirstEmpty();
    if (cell == matrix_.cellCount) return 1;
    int64_t count = 0;
    for (int32_t orbit : rowsAt_[cell]) {
      const uint64_t* mask = &orbitMasks_[static_cast<size_t>(orbit) * words_];
      bool fits = true;
      for (int32_t w = 0; w < words_ && fits; ++w) fits = !(board_[w] & mask[w]);
      if (!fits || !Take(orbit, -1)) continue;
      for (int32_t w = 0; w < words_; ++w) board_[w] |= mask[w];
      count += Count();
      for (int32_t w = 0; w < words_; ++w) board_[w] &= ~mask[w];
      Take(orbit, +1);
      if (stopped_) return 0;
    }
    return count;
  }

  bool Stopped() const { return stopped_; }

 private:
  int32_t FirstEmpty() const {
    for (int32_t w = 0; w < words_; ++w) {
      if (~board_[w]) return w * 64 + std::countr_one(board_[w]);
    }
    return matrix_.cellCount;
  }

  // Takes a piece for every placement of the orbit (step -1), or gives them back (+1); false,
  // taking nothing, when a type has too few left.
  bool Take(int32_t orbit, int32_t step) {
    for (int32_t k = orbitBegin_[orbit]; k < orbitBegin_[orbit + 1]; ++k) {
      int32_t& left = remaining_[matrix_.type[orbitRows_[k]]];
      if (left + step < 0) {
        for (int32_t j = orbitBegin_[orbit]; j < k; ++j) ++remaining_[matrix_.type[orbitRows_[j]]];
        return false;
      }
      left += step;
    }
    return true;
  }

  const CoverMatrix& matrix_;
  const std::atomic<bool>& stop_;
  int32_t words_;
  std::vector<int32_t> remaining_;
  std::vector<std::vector<int32_t>> rowsAt_;  // orbits by the first cell of their row
  std::vector<int32_t> orbitBegin_, orbitRows_;
  std::vector<uint64_t> orbitMasks_;  // words_ per orbit: the cells of all its placements
  std::vector<uint64_t> board_;
  bool stopped_ = false;
};

}  // namespace

int64_t CountFixedTilings(const CoverMatrix& matrix, const SymmetryBreak& symmetry,
                          std::span<const int32_t> copies, int32_t g,
                          const std::atomic<bool>& stop) {
  std::vector<int32_t> image = RowImages(matrix, symmetry.group[g], symmetry.typeMap[g]);
  OrbitWalk walk(matrix, copies, image, stop);
  int64_t count = walk.Count();
  return walk.Stopped() ? -1 : count;
}

}  // namespace polysolve
