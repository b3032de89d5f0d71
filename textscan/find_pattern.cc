/*
 * Tries the start positions in rising order and compares byte by byte, so the first full match
 * wins.
 */
#include "textscan/find_pattern.h"

int32_t FindPattern(const uint8_t* pattern, int32_t patternLength, const uint8_t* text,
                    int32_t textLength, int32_t start) {
  if (patternLength == 0) return start;
  if (patternLength < 0 || start < 0) return -1;
  // 64-bit, so that p + patternLength cannot overflow near the top of the 32-bit range.
  for (int64_t p = start; p + patternLength <= textLength; ++p) {
    int32_t i = 0;
    while (i < patternLength && text[p + i] == pattern[i]) ++i;
    if (i == patternLength) return static_cast<int32_t>(p);
  }
  return -1;
}
