// A share of the search's result as data, and the one merge of shares' results: what a caller
// that searches the shares apart (the engine's workers) hands back, and how the results of
// consecutive shares make the result of their whole as Solve would give it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "polysolve/parallel_solve.h"

namespace polysolve {

struct ShareResult {
  SolveResult result;  // its parts counted from the share's first part
  // The rows of each solution handed on, in search order; result.keptParts says their parts.
  std::vector<std::vector<int32_t>> kept;
};

// The result as one list of numbers, and back; nullopt for a list that is not one.
std::vector<int64_t> EncodeShare(const ShareResult& share);
std::optional<ShareResult> DecodeShare(std::span<const int64_t> words);

// What the merged whole is: its parts, of the search's allParts from firstPart on, and the
// settings its shares were searched with.
struct MergeSettings {
  int32_t allParts = 0, firstPart = 0, parts = 0;
  int64_t keep = 0;
  bool stopAtKeep = false;
};

// The result of consecutive shares that cover the whole from its first part, in order. With
// stopAtKeep the shares after the one that completes the first `keep` solutions may be left
// out; otherwise every share must be there.
ShareResult MergeShares(std::span<const ShareResult> shares, const MergeSettings& settings);

}  // namespace polysolve
