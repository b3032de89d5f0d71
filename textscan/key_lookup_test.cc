/*
 * Checks the position that a lookup returns and the value that it leaves in its global, on short
 * texts searched from position 0. The tests preset the globals, so that a value stored by the
 * lookup can be told from one left over.
 */
#include "textscan/key_lookup.h"

#include <string_view>

#include <gtest/gtest.h>

namespace {

int32_t Integer(std::string_view name, std::string_view text) {
  return ReadKeyInteger(name.data(), static_cast<int32_t>(name.size()),
                        reinterpret_cast<const uint8_t*>(text.data()),
                        static_cast<int32_t>(text.size()), 0);
}

int32_t Decimal(std::string_view name, std::string_view text) {
  return ReadKeyDecimal(name.data(), static_cast<int32_t>(name.size()),
                        reinterpret_cast<const uint8_t*>(text.data()),
                        static_cast<int32_t>(text.size()), 0);
}

// In the second case the name begins at 3 and is 12 bytes long, so the "=" stands at 15 and the
// value begins at 16.
TEST(ReadKeyInteger, FindsTheFirstOccurrenceAnywhere) {
  struct Case {
    std::string_view text;
    int32_t position, value;
  } cases[] = {
      {"PolyminoType=3\n", 13, 3},
      {"xx PolyminoType=12\n", 16, 12},
      {"PolyminoType=  -7;\n", 13, -7},
      {"PolyminoType=2.5\n", 13, 2},
      {"PolyminoType=4\nPolyminoType=5\n", 13, 4},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a lookup that stored nothing would show.
    LastKeyInteger = 99;
    EXPECT_EQ(Integer("PolyminoType", c.text), c.position) << c.text;
    EXPECT_EQ(LastKeyInteger, c.value) << c.text;
  }
}

// The last text has no newline: TBH begins at 6, its value at 10, and the end of the text ends the
// number.
TEST(ReadKeyDecimal, FindsTheFirstOccurrenceAnywhere) {
  struct Case {
    std::string_view name, text;
    int32_t position;
    double value;
  } cases[] = {
      {"HG", "XHG=0.5\n", 4, 0.5},
      {"SIZE", "SIZE=20\nSIZE=30\n", 5, 20},
      {"EDGE", "EDGE= .5;\n", 5, 0.5},
      {"TBH", "IBH=4\nTBH=2.25", 10, 2.25},  // a value at the very end of the text
  };
  for (const Case& c : cases) {
    LastKeyDecimal = 99;
    EXPECT_EQ(Decimal(c.name, c.text), c.position) << c.text;
    EXPECT_EQ(LastKeyDecimal, c.value) << c.text;
  }
}

// Both globals must survive the failed lookups, two of which search an empty text.
TEST(ReadKey, AbsentNameLeavesTheValueUnchanged) {
  LastKeyInteger = 41;
  LastKeyDecimal = 4.5;
  EXPECT_EQ(Integer("PolyminoType", "SIZE=3\n"), -1);
  EXPECT_EQ(Decimal("HG", ""), -1);
  EXPECT_EQ(Integer("PolyminoType", ""), -1);
  EXPECT_EQ(LastKeyInteger, 41);
  EXPECT_EQ(LastKeyDecimal, 4.5);
}

}  // namespace
