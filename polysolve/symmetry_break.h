// The region's symmetries, and the piece whose placements are restricted to break them (see
// symmetry.md for why the count stays exact).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "polysolve/cover_matrix.h"
#include "polysolve/puzzle.h"

namespace polysolve {

struct SymmetryBreak {
  // The region's symmetry group G: each element maps every cell (by search index) to the cell
  // it goes to. The identity comes first.
  std::vector<std::vector<int32_t>> group;
  // For each element of G, the type each type goes to: itself, but for a mirror of a puzzle of
  // one-sided pieces that is its own mirror image, its mirror partner.
  std::vector<std::vector<int32_t>> typeMap;
  // The type placed first, or -1. It is a type of a single piece that every element of G maps
  // onto itself, whose placements are cut down to one of every orbit under G, firstRows, in
  // row order; or a one-sided type of a single piece that the mirrors of G map onto its
  // partner, firstPartner (a single piece too), whose placements are cut down to one of every
  // orbit under the elements of G that keep it.
  int32_t firstType = -1, firstPartner = -1;
  std::vector<int32_t> firstRows;
  // For each of firstRows, the elements of G other than the identity that map it onto itself
  // (indexes into group): a solution that starts with it is counted only when it is the
  // smallest of its images under them.
  std::vector<std::vector<int32_t>> stabilizers;
  // With a first partner: for each element of G, the row each row of the first type and of
  // its partner goes to (with its type as typeMap has it; -1 for the other rows). A solution is
  // counted only when it is the smallest of its images that the search finds, which includes those
  // under the mirrors whose image of the partner's row is one of firstRows.
  std::vector<std::vector<int32_t>> rowImages;
  // When no type can be placed first (every type has several pieces) and G is more than the
  // identity: every solution is counted only when it is the smallest of its images under G.
  bool checkWholeGroup = false;
};

// The region's symmetries among the transforms that count (Puzzle::MirrorsCount), as distinct
// permutations of its cells, and for each whether it is a mirror.
std::vector<std::vector<int32_t>> RegionSymmetries(const Puzzle& puzzle,
                                                   std::vector<bool>* mirrored = nullptr);

// Finds the row of a placement's image under an element of G.
class RowFinder {
 public:
  explicit RowFinder(const CoverMatrix& matrix);
  // The row that row goes to: its cells moved by `cells`, its type by `types` (an entry of
  // SymmetryBreak::group and of typeMap).
  int32_t ImageOf(int32_t row, const std::vector<int32_t>& cells,
                  const std::vector<int32_t>& types) const;

 private:
  const CoverMatrix& matrix_;
  // The rows by first cell: those of cell c are byFirst_[firstBegin_[c]] up to
  // byFirst_[firstBegin_[c + 1]] - 1, in row order.
  std::vector<int32_t> firstBegin_, byFirst_;
};

// The row each row of the matrix goes to under one element of G: its cells moved by `cells`,
// its type by `types` (an entry of SymmetryBreak::group and of typeMap).
std::vector<int32_t> RowImages(const CoverMatrix& matrix, const std::vector<int32_t>& cells,
                               const std::vector<int32_t>& types);

// Chooses the type to place first: among the types of a single piece, the one whose
// representatives weigh least, each by the size of its stabilizer (the tilings of one class
// that the search finds from it), then with the fewest representatives, then with the fewest
// that some symmetry maps onto themselves, then the first. A piece with few places that are fixed
// by a mirror can beat one with many unfixed places: on 5x12 the X, 5 of whose 10 representatives
// are fixed (weight 15), beats a piece of 30 unfixed ones (bench/README.md has the figures).
SymmetryBreak BreakSymmetry(const Puzzle& puzzle, const CoverMatrix& matrix);

}  // namespace polysolve
