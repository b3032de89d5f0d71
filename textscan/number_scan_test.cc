/*
 * Runs both scanners over short texts and compares the results exactly, up to the limits of their
 * ranges and for numbers that end with the text.
 */
#include "textscan/number_scan.h"

#include <cmath>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// The span only borrows the bytes, so the text must outlive it; the string literals used here do.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The limit depends on the sign: 2147483648 fits only behind a minus.
TEST(ScanInteger, ReadsUpToTheFirstByteThatIsNotADigit) {
  struct Case {
    std::string_view text;
    int32_t position;
    int32_t value;
  } cases[] = {
      {"  42\n", 0, 42},
      {"-7\n", 0, -7},
      {"12abc", 0, 12},
      {"3.5\n", 0, 3},
      {"x=15;", 2, 15},
      {"2147483647\n", 0, 2147483647},
      {"-2147483648\n", 0, INT32_MIN},
      {"-0\n", 0, 0},
      {"0000000000000000000000012\n", 0, 12},  // leading zeros never overflow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScanInteger(Bytes(c.text), c.position), c.value) << c.text;
  }
}

TEST(ScanInteger, EndsAtTheEndOfTheText) {
  // The span stops before the "9": the number may not read past the text.
  std::string_view text =
      "x=45"
      "9";
  // Position 2 is the "4"; a scan that ran past the span would give 459.
  EXPECT_EQ(ScanInteger(Bytes(text.substr(0, 4)), 2), 45);
}

// Exact comparison works because the digits gather in one integer that is divided once: "-12.750"
// becomes -12750 / 1000. In "214748.3647" the digits together reach the limit of 2147483647.
TEST(ScanDecimal, WorkedValues) {
  struct Case {
    std::string_view text;
    double value;
  } cases[] = {
      {"5\n", 5},
      {"5.\n", 5},
      {".\n", 0},
      {".5\n", 0.5},
      {"-.5\n", -0.5},
      {"  -12.750\n", -12.75},
      {"0.05\n", 0.05},
      {"1..2\n", 1.2},
      {"1.2.3\n", 1.23},
      {"0.123456789\n", 0.123456789},
      {"2147483647\n", 2147483647.0},
      {"-2147483647\n", -2147483647.0},
      {"214748.3647\n", 214748.3647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScanDecimal(Bytes(c.text), 0), c.value) << c.text;
  }
}

// 0.0 and -0.0 compare equal, so the sign bit has to be looked at.
TEST(ScanDecimal, MinusZeroIsAPositiveZero) {
  EXPECT_FALSE(std::signbit(ScanDecimal(Bytes("-0\n"), 0)));
  EXPECT_FALSE(std::signbit(ScanDecimal(Bytes("-.0\n"), 0)));
}

TEST(ScanDecimal, EndsAtTheEndOfTheText) {
  EXPECT_EQ(ScanDecimal(Bytes("2.5"), 0), 2.5);
  EXPECT_EQ(ScanDecimal(Bytes("7."), 0), 7);
}

}  // namespace
