/*
 * Checks the two-word board type against a plain model of 128 bits. Shifts and BitsAfter are
 * compared with a std::bitset built from the same words, while FilledBelow, LoadWords and the
 * conversion to bool are held to values worked out by hand. The patterns put bits on both sides of
 * the boundary between lo and hi, where a carry can be lost.
 */
#include "polysolve/board_words.h"

#include <bitset>

#include <gtest/gtest.h>

namespace polysolve {

namespace {

// Bit b of TwoWords as a bitset of 128, to compare the shifts with.
std::bitset<128> Bits(TwoWords word) {
  // Widened before the shift, since shifting a uint64_t by 64 is undefined.
  return (std::bitset<128>(word.hi) << 64) | std::bitset<128>(word.lo);
}

TEST(TwoWords, ShiftsCarryAcrossTheWords) {
  const TwoWords patterns[] = {
      {uint64_t{1} << 63, 0},
      {0, 1},
      {0x8000'0000'0000'0001, 0x8000'0000'0000'0001},
      {0xF0F0'1234'5678'9ABC, 0x0FED'CBA9'8765'4321},
      {~uint64_t{0}, ~uint64_t{0}},
  };
  for (const TwoWords& word : patterns) {
    // Counts stay within 1 to 63: at 0 the operators would shift a word by 64 - 0 = 64.
    for (int32_t n : {1, 5, 11, 63}) {
      EXPECT_EQ(Bits(word << n), Bits(word) << n) << std::hex << word.hi << word.lo << " << " << n;
      EXPECT_EQ(Bits(word >> n), Bits(word) >> n) << std::hex << word.hi << word.lo << " >> " << n;
    }
  }
}

TEST(TwoWords, FilledBelowCountsAcrossTheWords) {
  struct Case {
    TwoWords word;
    int32_t filled;
  } cases[] = {
      {{0, 0}, 0},
      {{0x7, ~uint64_t{0}}, 3},
      {{~uint64_t{0} >> 1, 0}, 63},
      {{~uint64_t{0}, 0}, 64},
      {{~uint64_t{0}, 0x1F}, 69},
      {{~uint64_t{0}, ~uint64_t{0} >> 1}, 127},
      {{~uint64_t{0}, ~uint64_t{0}}, 128},
  };
  // With lo full and hi 0x1F the count is 64 + 5 = 69; with lo 0x7 it stops at 3, however full hi
  // is.
  for (const Case& c : cases) {
    EXPECT_EQ(FilledBelow(c.word), c.filled) << std::hex << c.word.hi << " " << c.word.lo;
  }
  EXPECT_EQ(FilledBelow(~uint64_t{0}), 64);
  const uint64_t words[] = {5, 9};
  EXPECT_EQ(LoadWords<TwoWords>(words), (TwoWords{5, 9}));
  EXPECT_FALSE(static_cast<bool>(TwoWords{6, 0} & TwoWords{1, 9}));
  // Here lo gives 6 & 1 = 0 and only hi, 8 & 9 = 8, makes it true.
  EXPECT_TRUE(static_cast<bool>(TwoWords{6, 8} & TwoWords{1, 9}));
}

TEST(TwoWords, BitsAfterReadAcrossTheWords) {
  const TwoWords patterns[] = {
      {0x8000'0000'0000'0001, 0x8000'0000'0000'0001},
      {0xF0F0'1234'5678'9ABC, 0x0FED'CBA9'8765'4321},
      {~uint64_t{0}, 0},
  };
  for (const TwoWords& word : patterns) {
    const std::bitset<128> bits = Bits(word);
    for (int32_t bit = 0; bit < 128; ++bit) {
      const uint64_t after = BitsAfter(word, bit);
      for (int32_t i = 0; i < 64; ++i) {
        const int32_t at = bit + 1 + i;
        // Testing at < 128 first keeps bits[at] within the bitset.
        ASSERT_EQ((after >> i & 1) != 0, at < 128 && bits[at])
            << std::hex << word.hi << " " << word.lo << std::dec << ": bit " << bit << " + 1 + "
            << i;
        // The low word alone: bits past it read 0.
        if (bit < 64) {
          ASSERT_EQ((BitsAfter(word.lo, bit) >> i & 1) != 0, at < 64 && bits[at]) << "one word";
        }
      }
    }
  }
}

}  // namespace

}  // namespace polysolve
