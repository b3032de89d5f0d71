/*
 * Checks the printed text of chosen values, from rounding at the tenth decimal to the longest
 * finite double.
 */
#include "textscan/trimmed_decimal.h"

#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

using testsupport::Captured;

namespace {

std::string Trimmed(double value) {
  return Captured([&] { PrintTrimmedDecimal(value); });
}

// 100 is first formatted as 100.0000000000; trimming stops at the point, so its own zeros survive.
// 0.00000000004 rounds to ten zero decimals and ends as 0, while its negative keeps the sign.
TEST(PrintTrimmedDecimal, Values) {
  struct Case {
    double value;
    const char* printed;
  } cases[] = {
      {10, "10"},
      {100, "100"},
      {0, "0"},
      {0.5, "0.5"},
      {0.05, "0.05"},
      {-1.25, "-1.25"},
      {0.1, "0.1"},
      {1.0000000001, "1.0000000001"},
      {0.123456789012, "0.123456789"},
      {0.0000000001, "0.0000000001"},
      {0.00000000004, "0"},
      {-0.00000000004, "-0"},
      {-2147483648.0, "-2147483648"},
      {2147483647.5, "2147483647.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trimmed(c.value), c.printed) << c.value;
}

TEST(PrintTrimmedDecimal, AnyDoubleFitsItsBuffer) {
  std::string largest = Trimmed(-DBL_MAX);
  EXPECT_EQ(largest.size(), 310u);  // the sign and 309 digits, no point left
  EXPECT_EQ(largest.substr(0, 4), "-179");
  // This text has no point, so nothing is trimmed.
  EXPECT_EQ(Trimmed(INFINITY), "inf");
  EXPECT_EQ(Trimmed(1e300).size(), 301u);
}

}  // namespace
