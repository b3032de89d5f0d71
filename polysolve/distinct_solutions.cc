#include "polysolve/distinct_solutions.h"

#include <algorithm>
#include <climits>

#include "polysolve/fixed_tilings.h"

namespace polysolve {

DistinctSolutions::DistinctSolutions(const CoverMatrix& matrix, const SymmetryBreak& symmetry)
    : matrix_(matrix), symmetry_(symmetry), firstIndex_(matrix.Rows(), -1) {
  for (int32_t i = 0; i < static_cast<int32_t>(symmetry.firstRows.size()); ++i) {
    firstIndex_[symmetry.firstRows[i]] = i;
  }
  for (int32_t g = 1; g < static_cast<int32_t>(symmetry.group.size()); ++g) {
    wholeGroup_.push_back(g);
  }
}

void DistinctSolutions::Key(std::span<const int32_t> rows, int32_t g,
                            std::vector<int32_t>& key) const {
  key.assign(matrix_.cellCount, 0);
  const std::vector<int32_t>* map = g > 0 ? &symmetry_.group[g] : nullptr;
  const std::vector<int32_t>* types = g > 0 ? &symmetry_.typeMap[g] : nullptr;
  for (int32_t row : rows) {
    int32_t first = INT_MAX;
    for (int32_t k = matrix_.begin[row]; k < matrix_.begin[row + 1]; ++k) {
      first = std::min(first, map ? (*map)[matrix_.cells[k]] : matrix_.cells[k]);
    }
    int32_t type = types ? (*types)[matrix_.type[row]] : matrix_.type[row];
    int32_t value = type * matrix_.cellCount + first;
    for (int32_t k = matrix_.begin[row]; k < matrix_.begin[row + 1]; ++k) {
      key[map ? (*map)[matrix_.cells[k]] : matrix_.cells[k]] = value;
    }
  }
}

int32_t DistinctSolutions::CountedAsFound(std::span<const int32_t> prefix) const {
  // With a mirror partner every solution is compared with its images under the mirrors.
  if (symmetry_.firstType < 0 || symmetry_.firstPartner >= 0 || prefix.empty()) return 0;
  return symmetry_.stabilizers[firstIndex_[prefix[0]]].empty() ? GroupSize() : 0;
}

int64_t DistinctSolutions::FixedBy(int32_t g, std::span<const int32_t> copies,
                                   const std::atomic<bool>& stop) const {
  return CountFixedTilings(matrix_, symmetry_, copies, g, stop);
}

int32_t DistinctSolutions::Weigh(std::span<const int32_t> rows, Scratch& scratch) const {
  if (symmetry_.firstPartner >= 0) return WeighWithPartner(rows, scratch);
  int32_t groupSize = static_cast<int32_t>(symmetry_.group.size());
  const std::vector<int32_t>* check = nullptr;
  if (symmetry_.firstType >= 0) {
    check = &symmetry_.stabilizers[firstIndex_[rows[0]]];
  } else if (symmetry_.checkWholeGroup) {
    check = &wholeGroup_;
  }
  if (check == nullptr || check->empty()) return groupSize;
  Key(rows, 0, scratch.key);
  int32_t fixedBy = 1;
  for (int32_t g : *check) {
    Key(rows, g, scratch.image);
    if (scratch.image < scratch.key) return 0;
    if (scratch.image == scratch.key) ++fixedBy;
  }
  // The symmetries that fix the tiling fix its first piece's placement too, so they are all
  // among those compared: fixedBy is the size of its stabilizer in G.
  return groupSize / fixedBy;
}

int32_t DistinctSolutions::WeighWithPartner(std::span<const int32_t> rows, Scratch& scratch) const {
  int32_t partnerRow = -1;
  for (int32_t row : rows) {
    if (matrix_.type[row] == symmetry_.firstPartner) partnerRow = row;
  }
  // g(s) is found by the search when its first type's row is one of firstRows: g of the
  // first row under the elements that keep the first type, g of the partner's row under the
  // mirrors, which turn the partner into the first type.
  int32_t groupSize = static_cast<int32_t>(symmetry_.group.size());
  Key(rows, 0, scratch.key);
  int32_t fixedBy = 1;
  for (int32_t g = 1; g < groupSize; ++g) {
    bool keeps = symmetry_.typeMap[g][symmetry_.firstType] == symmetry_.firstType;
    if (firstIndex_[symmetry_.rowImages[g][keeps ? rows[0] : partnerRow]] < 0) continue;
    Key(rows, g, scratch.image);
    if (scratch.image < scratch.key) return 0;
    if (scratch.image == scratch.key) ++fixedBy;
  }
  // A symmetry that fixes the tiling maps it onto a tiling the search finds, so it is among
  // those compared.
  return groupSize / fixedBy;
}

}  // namespace polysolve
