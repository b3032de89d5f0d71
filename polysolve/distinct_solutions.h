// Which tilings the search finds are counted: one of every class of tilings that the region's
// symmetries map onto each other (see symmetry.md).
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "polysolve/cover_matrix.h"
#include "polysolve/symmetry_break.h"

namespace polysolve {

class DistinctSolutions {
 public:
  DistinctSolutions(const CoverMatrix& matrix, const SymmetryBreak& symmetry);

  // Working storage of one thread.
  struct Scratch {
    std::vector<int32_t> key, image;
  };

  // 0 when the tiling (its rows, the first type's first) is not the one counted from its
  // class; otherwise the number of distinct tilings its class holds, |G| / |stabilizer|.
  int32_t Weigh(std::span<const int32_t> rows, Scratch& scratch) const;

  // Whether the classes can be counted by Burnside's lemma instead (no type is placed first,
  // so the search finds every tiling): the tilings in all, plus those fixed by each element
  // of G but the identity, divided by |G|.
  bool CountsByOrbits() const { return symmetry_.firstType < 0; }
  int32_t GroupSize() const { return static_cast<int32_t>(symmetry_.group.size()); }
  // |G| when every tiling that begins with the prefix is counted as found, each standing for
  // |G| tilings (its first piece's placement is fixed by no symmetry), so that a part of the
  // search can be counted without looking at its tilings; 0 otherwise.
  int32_t CountedAsFound(std::span<const int32_t> prefix) const;
  // The tilings that element g of G maps onto themselves (CountFixedTilings).
  int64_t FixedBy(int32_t g, std::span<const int32_t> copies, const std::atomic<bool>& stop) const;

  // The tiling's image under element g of G (0, the identity: the tiling) as a key: for each
  // cell, type * cells + the first cell of the piece on it. Two tilings are equal when their
  // keys are; the counted one of a class has the smallest.
  void Key(std::span<const int32_t> rows, int32_t g, std::vector<int32_t>& key) const;

 private:
  // Weigh for a first type with a mirror partner.
  int32_t WeighWithPartner(std::span<const int32_t> rows, Scratch& scratch) const;

  const CoverMatrix& matrix_;
  const SymmetryBreak& symmetry_;
  std::vector<int32_t> firstIndex_;  // of each row in symmetry.firstRows, or -1
  std::vector<int32_t> wholeGroup_;  // 1 to |G| - 1
};

}  // namespace polysolve
