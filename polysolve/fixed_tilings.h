// The tilings that one symmetry of the region maps onto themselves, counted: the terms of
// Burnside's lemma, by which the classes of a puzzle without a piece of a shape of its own are
// counted from the number of all its tilings (see symmetry.md).
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "polysolve/cover_matrix.h"
#include "polysolve/symmetry_break.h"

namespace polysolve {

// The tilings s with g(s) = s for element g of symmetry.group, with copies[t] pieces of type
// t, or -1 when stop was set first.
// Such a tiling is a union of orbits of placements under the powers of g, so the search places
// a whole orbit at every step: a much smaller search than the one for every tiling.
int64_t CountFixedTilings(const CoverMatrix& matrix, const SymmetryBreak& symmetry,
                          std::span<const int32_t> copies, int32_t g,
                          const std::atomic<bool>& stop);

}  // namespace polysolve
