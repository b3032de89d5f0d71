/*
 * Turns a share's result into a flat list of numbers and back, and joins the results of
 * consecutive shares into one. The list has nine head words, then for each kept solution its part,
 * its length and its rows. DecodeShare must read the words in the order EncodeShare writes them,
 * so the two change together. MergeShares renumbers parts from the share's first part to the
 * whole's first part as it goes.
 */
#include "polysolve/share_result.h"

namespace polysolve {

std::vector<int64_t> EncodeShare(const ShareResult& share) {
  const SolveResult& r = share.result;
  std::vector<int64_t> words = {static_cast<int64_t>(r.end),
                                r.solutions,
                                r.tilings,
                                r.keptThrough,
                                r.allParts,
                                r.firstPart,
                                r.parts,
                                r.partsDone,
                                static_cast<int64_t>(share.kept.size())};
  // keptParts runs parallel to kept and needs an entry for each solution.
  for (size_t i = 0; i < share.kept.size(); ++i) {
    words.push_back(r.keptParts[i]);
    words.push_back(static_cast<int64_t>(share.kept[i].size()));
    words.insert(words.end(), share.kept[i].begin(), share.kept[i].end());
  }
  return words;
}

std::optional<ShareResult> DecodeShare(std::span<const int64_t> words) {
  constexpr size_t Head = 9;
  // The length is tested first, since words[0] to words[8] are read without further checks.
  if (words.size() < Head || words[0] < 0 ||
      words[0] > static_cast<int64_t>(SolveEnd::EnoughKept)) {
    return std::nullopt;
  }
  ShareResult share;
  SolveResult& r = share.result;
  r.end = static_cast<SolveEnd>(words[0]);
  r.solutions = words[1];
  r.tilings = words[2];
  r.keptThrough = static_cast<int32_t>(words[3]);
  r.allParts = static_cast<int32_t>(words[4]);
  r.firstPart = static_cast<int32_t>(words[5]);
  r.parts = static_cast<int32_t>(words[6]);
  r.partsDone = static_cast<int32_t>(words[7]);
  size_t at = Head;
  // Each pass uses up at least two words, so a count larger than the list can hold ends at the
  // check below instead of running on.
  for (int64_t i = 0; i < words[8]; ++i) {
    if (at + 2 > words.size()) return std::nullopt;
    const int64_t part = words[at], length = words[at + 1];
    at += 2;
    // Here at is at most words.size(), so the subtraction cannot wrap, and comparing the length
    // with what is left avoids overflow in at + length.
    if (part < 0 || part >= r.parts || length < 0 ||
        static_cast<uint64_t>(length) > words.size() - at) {
      return std::nullopt;
    }
    r.keptParts.push_back(static_cast<int32_t>(part));
    share.kept.emplace_back(words.begin() + static_cast<ptrdiff_t>(at),
                            words.begin() + static_cast<ptrdiff_t>(at + length));
    at += static_cast<size_t>(length);
  }
  // Words left over after the last solution make the list invalid too.
  if (at != words.size()) return std::nullopt;
  r.kept = static_cast<int64_t>(share.kept.size());
  return share;
}

ShareResult MergeShares(std::span<const ShareResult> shares, const MergeSettings& settings) {
  ShareResult merged;
  SolveResult& whole = merged.result;
  whole.allParts = settings.allParts;
  whole.firstPart = settings.firstPart;
  whole.parts = settings.parts;
  const auto keep = static_cast<size_t>(settings.keep);
  int32_t before = 0;  // the parts of the shares before
  for (const ShareResult& share : shares) {
    const SolveResult& r = share.result;
    for (size_t i = 0; i < share.kept.size() && merged.kept.size() < keep; ++i) {
      merged.kept.push_back(share.kept[i]);
      // With 4 parts in the shares before, a solution from part 2 of this share lies in part 6 of
      // the whole, and if it is the last one wanted, keptThrough becomes 7.
      whole.keptParts.push_back(before + r.keptParts[i]);
      if (merged.kept.size() == keep) whole.keptThrough = before + r.keptParts[i] + 1;
    }
    // This comes before the stop below, so the parts done by the share that completes the
    // solutions still count.
    whole.partsDone += r.partsDone;
    if (settings.stopAtKeep && keep > 0 && merged.kept.size() == keep) {
      // As one search stops: the solutions handed on are its count.
      whole.end = SolveEnd::EnoughKept;
      whole.solutions = settings.keep;
      whole.tilings = 0;
      break;
    }
    whole.solutions += r.solutions;
    whole.tilings += r.tilings;
    // The first end other than Finished stays, whatever later shares report.
    if (whole.end == SolveEnd::Finished) whole.end = r.end;
    before += r.parts;
  }
  whole.kept = static_cast<int64_t>(merged.kept.size());
  return merged;
}

}  // namespace polysolve
