// The search's board as a value: one 64-bit word, or two for regions of up to 128 cells.
//
// The search's inner loop is written once, over the board's word type: uint64_t, or TwoWords,
// which has the few operations it needs (bitwise operators, shifts by less than a word, the
// number of filled bits before the first empty one). Bit b of TwoWords is bit b of lo for
// b < 64 and bit b - 64 of hi, and shifts carry across the two.
#pragma once

#include <bit>
#include <cstdint>

namespace polysolve {

struct TwoWords {
  uint64_t lo = 0, hi = 0;

  friend TwoWords operator&(TwoWords a, TwoWords b) { return {a.lo & b.lo, a.hi & b.hi}; }
  friend TwoWords operator|(TwoWords a, TwoWords b) { return {a.lo | b.lo, a.hi | b.hi}; }
  friend TwoWords operator^(TwoWords a, TwoWords b) { return {a.lo ^ b.lo, a.hi ^ b.hi}; }
  friend TwoWords operator~(TwoWords a) { return {~a.lo, ~a.hi}; }
  // Shifts by 1 to 63 bits.
  friend TwoWords operator<<(TwoWords a, int32_t n) {
    return {a.lo << n, (a.hi << n) | (a.lo >> (64 - n))};
  }
  friend TwoWords operator>>(TwoWords a, int32_t n) {
    return {(a.lo >> n) | (a.hi << (64 - n)), a.hi >> n};
  }
  friend bool operator==(TwoWords a, TwoWords b) = default;
  explicit operator bool() const { return (lo | hi) != 0; }
};

// The number of the word type's words.
template <class Word>
inline constexpr int32_t kWordsOf = static_cast<int32_t>(sizeof(Word) / sizeof(uint64_t));

// The board's value from its words, lowest first.
template <class Word>
Word LoadWords(const uint64_t* words);

template <>
inline uint64_t LoadWords<uint64_t>(const uint64_t* words) {
  return words[0];
}

template <>
inline TwoWords LoadWords<TwoWords>(const uint64_t* words) {
  return {words[0], words[1]};
}

// The lowest word.
inline uint64_t LowWord(uint64_t word) { return word; }
inline uint64_t LowWord(TwoWords word) { return word.lo; }

// The number of bits below the lowest 0 bit: the bit count of the word type when all are 1.
inline int32_t FilledBelow(uint64_t word) { return std::countr_one(word); }

inline int32_t FilledBelow(TwoWords word) {
  return ~word.lo != 0 ? std::countr_one(word.lo) : 64 + std::countr_one(word.hi);
}

// The bits after bit `bit` as the low bits of a word: bit i is bit `bit` + 1 + i of the board,
// 0 past its last word.
inline uint64_t BitsAfter(uint64_t word, int32_t bit) { return (word >> bit) >> 1; }

inline uint64_t BitsAfter(TwoWords word, int32_t bit) {
  if (bit >= 64) return (word.hi >> (bit - 64)) >> 1;
  return ((word.lo >> bit) >> 1) | (word.hi << (63 - bit));
}

}  // namespace polysolve
