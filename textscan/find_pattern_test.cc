#include "textscan/find_pattern.h"

#include <string_view>

#include <gtest/gtest.h>

namespace {

int32_t Find(std::string_view pattern, std::string_view text, int32_t start,
             int32_t patternLength = -2) {
  if (patternLength == -2) patternLength = static_cast<int32_t>(pattern.size());
  return FindPattern(reinterpret_cast<const uint8_t*>(pattern.data()), patternLength,
                     reinterpret_cast<const uint8_t*>(text.data()),
                     static_cast<int32_t>(text.size()), start);
}

TEST(FindPattern, Cases) {
  struct Case {
    std::string_view pattern, text;
    int32_t start, result;
  } cases[] = {
      {"HG", "XHG=1", 0, 1},      // inside a longer name
      {"HG", "hg=1", 0, -1},      // case-sensitive
      {"SIZE", "SIZE", 0, 0},     // the whole text
      {"HG", "HG=1 HG=2", 1, 5},  // from the start position on
      {"HG", "HG=1", 3, -1},      // start beyond the last possible match
      {"HG", "xxH", 0, -1},       // a partial match at the very end
      {"=1", "HG=1", 0, 2},       // a match ending on the last byte
      {"HG", "", 0, -1},          // empty text
      {"", "abc", 2, 2},          // an empty pattern is found at the start
      {"", "", 0, 0},
      {"HG", "HG=1", -1, -1},  // a negative start finds nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.pattern, c.text, c.start), c.result)
        << "'" << c.pattern << "' in '" << c.text << "' from " << c.start;
  }
  EXPECT_EQ(Find("HG", "HG=1", 0, -1), -1);  // negative pattern length
}

}  // namespace
