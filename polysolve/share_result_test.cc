/*
 * Checks that a share's result survives encoding and decoding, that malformed lists are refused,
 * and that merging adds counts, renumbers parts and stops at the right solution. The tests build
 * their inputs with Share, which derives the remaining fields from a few given ones. The expected
 * numbers follow from those derivations, so a change to Share changes them as well.
 */
#include "polysolve/share_result.h"

#include <gtest/gtest.h>

namespace polysolve {

namespace {

ShareResult Share(SolveEnd end, int64_t solutions, int32_t parts, std::vector<int32_t> keptParts) {
  ShareResult share;
  share.result.end = end;
  share.result.solutions = solutions;
  share.result.tilings = 4 * solutions;
  share.result.parts = parts;
  // A share that did not finish claims half its parts, rounded down, which lets the tests tell
  // partsDone from parts.
  share.result.partsDone = end == SolveEnd::Finished ? parts : parts / 2;
  for (int32_t part : keptParts) {
    // The rows hold the part and the solution's index within the share, so solutions of one share
    // differ even when they come from the same part.
    share.kept.push_back({part, static_cast<int32_t>(share.kept.size()), 7});
  }
  share.result.keptParts = std::move(keptParts);
  share.result.kept = static_cast<int64_t>(share.kept.size());
  return share;
}

TEST(ShareResult, EncodesAndDecodesEveryField) {
  ShareResult share = Share(SolveEnd::TimeLimit, 5, 6, {0, 0, 3});
  share.result.keptThrough = 4;
  share.result.allParts = 1024;
  share.result.firstPart = 12;
  std::vector<int64_t> words = EncodeShare(share);
  std::optional<ShareResult> back = DecodeShare(words);
  ASSERT_TRUE(back);
  // Comparing the encodings covers the fields that have no check of their own here, such as
  // keptThrough and allParts.
  EXPECT_EQ(EncodeShare(*back), words);
  EXPECT_EQ(back->kept, share.kept);
  EXPECT_EQ(back->result.end, SolveEnd::TimeLimit);
  EXPECT_EQ(back->result.firstPart, 12);
  // Cut short, lengthened, or with a solution's part outside the share: refused.
  for (size_t cut : {size_t{0}, size_t{8}, words.size() - 1}) {
    EXPECT_FALSE(DecodeShare(std::span(words).first(cut))) << cut;
  }
  words.push_back(0);
  EXPECT_FALSE(DecodeShare(words));
  words.pop_back();
  // Word 9 follows the head and is the first solution's part. The share has 6 parts, numbered 0 to
  // 5, so 6 is the smallest number out of range.
  words[9] = 6;
  EXPECT_FALSE(DecodeShare(words));
}

TEST(MergeShares, AddsUpCountsAndTakesSolutionsInShareOrder) {
  const ShareResult shares[] = {Share(SolveEnd::Finished, 2, 3, {1, 2}),
                                Share(SolveEnd::Finished, 0, 3, {}),
                                Share(SolveEnd::Finished, 3, 2, {0, 0, 1})};
  const ShareResult merged = MergeShares(shares, {1024, 10, 8, 4, false});
  EXPECT_EQ(merged.result.end, SolveEnd::Finished);
  EXPECT_EQ(merged.result.solutions, 5);
  EXPECT_EQ(merged.result.tilings, 20);
  EXPECT_EQ(merged.result.partsDone, 8);
  EXPECT_EQ(merged.result.parts, 8);
  EXPECT_EQ(merged.result.firstPart, 10);
  // The third share starts after 3 + 3 parts, so its parts 0 and 0 become 6 and 6; keep = 4 leaves
  // out its last solution. The numbers do not include firstPart, which is 10.
  EXPECT_EQ(merged.result.keptParts, (std::vector<int32_t>{1, 2, 6, 6}));
  ASSERT_EQ(merged.kept.size(), 4u);
  EXPECT_EQ(merged.kept[2], shares[2].kept[0]);
  // A share cut short makes the whole cut short, with every share's count.
  const ShareResult late[] = {shares[0], Share(SolveEnd::TimeLimit, 1, 4, {})};
  const ShareResult partial = MergeShares(late, {1024, 0, 7, 0, false});
  EXPECT_EQ(partial.result.end, SolveEnd::TimeLimit);
  EXPECT_EQ(partial.result.solutions, 3);
  // The finished share did 3 parts and the one cut short 4 / 2 = 2.
  EXPECT_EQ(partial.result.partsDone, 5);
}

TEST(MergeShares, StopsWhereTheFirstSolutionsAreComplete) {
  // The third solution is the first of the second share's, found in its part 2: parts 1 to 6
  // of the whole hold the first three.
  const ShareResult shares[] = {Share(SolveEnd::Finished, 2, 4, {0, 3}),
                                Share(SolveEnd::EnoughKept, 3, 4, {2, 2, 3})};
  const ShareResult merged = MergeShares(shares, {1024, 0, 12, 3, true});
  EXPECT_EQ(merged.result.end, SolveEnd::EnoughKept);
  // The count is keep itself, not the sum 2 + 3 of the two shares.
  EXPECT_EQ(merged.result.solutions, 3);
  EXPECT_EQ(merged.result.keptThrough, 7);
  EXPECT_EQ(merged.result.keptParts, (std::vector<int32_t>{0, 3, 6}));
  // The parts come from the settings, although the two shares given cover just 8 of them.
  EXPECT_EQ(merged.result.parts, 12);
  // Fewer solutions than asked for: the whole count, finished.
  const ShareResult few = MergeShares(std::span(shares).first(1), {1024, 0, 4, 3, true});
  EXPECT_EQ(few.result.end, SolveEnd::Finished);
  EXPECT_EQ(few.result.solutions, 2);
  EXPECT_EQ(few.kept.size(), 2u);
}

}  // namespace

}  // namespace polysolve
