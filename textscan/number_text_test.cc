/*
 * Holds the formatters against snprintf and the parser against std::from_chars. Picked edge cases
 * are joined by thousands of pseudo-random numbers from fixed seeds, so a failure comes back on
 * the next run of the same build.
 */
#include "textscan/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using textscan::FormatFixed;
using textscan::FormatGeneral;
using textscan::ParseDecimal;

// The format takes its precision through "*", as the int in front of the value. The longest text
// asked for here, DBL_MAX with 10 decimals, takes 309 + 1 + 10 = 320 characters.
std::string Printf(const char* format, int precision, double value) {
  char text[400];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

// The picked values include both zeros, both infinities, the ends of the double range and numbers
// whose rounding carries: 999999.5 at six significant digits becomes 1e+06.
std::vector<double> SampleValues() {
  std::vector<double> values = {0.0,   -0.0,     1,         -1,         0.5,      2.5,      1e-5,
                                1e15,  999999.5, 1.0000005, 0.99999951, 5e-324,   DBL_MAX,  DBL_MIN,
                                0.125, 1e21,     -1e-300,   123456.5,   INFINITY, -INFINITY};
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-15, 15);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // One step toward zero from a number of at most four decimals, so that rounding meets values
    // just short of a round one.
    values.push_back(std::nextafter(std::round(mantissa(random) * 1e4) / 1e4, 0.0));
  }
  return values;
}

// The native C library's printf is the reference that both builds must meet.
TEST(NumberText, FormatsAsPrintf) {
  char text[400];
  for (double value : SampleValues()) {
    // The formatters return the end of the text and write no zero byte, so the test puts one
    // there. 17 significant digits are enough to tell any two doubles apart.
    for (int precision : {1, 6, 17}) {
      *FormatGeneral(text, value, precision) = '\0';
      ASSERT_EQ(std::string(text), Printf("%.*g", precision, value)) << precision;
    }
    for (int decimals : {0, 10}) {
      *FormatFixed(text, value, decimals) = '\0';
      ASSERT_EQ(std::string(text), Printf("%.*f", decimals, value)) << decimals;
    }
  }
}

// Every text that std::from_chars takes whole as a finite double reads as the same value, and
// what it refuses is refused.
TEST(NumberText, ParsesAsFromChars) {
  std::vector<std::string> texts = {
      "0",      "-0",    "5",       "5.",
      ".5",     "-.5",   "2.50",    "1e3",
      "1E-3",   "1e+3",  "00012",   "1e400",
      "-1e400", "",      "-",       ".",
      "-.",     "+5",    " 5",      "5 ",
      "0x10",   "inf",   "nan",     "INF",
      "1e",     "1e+",   "1.2.3",   "1,5",
      "--5",    "5e3.2", "1e-5000", "3.14159265358979323846264338327950288"};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-1000, 1000);
  for (int i = 0; i < 5000; ++i) {
    char text[40];
    // Odd rounds print 17 significant digits, even ones three decimals.
    std::snprintf(text, sizeof text, i % 2 ? "%.17g" : "%.3f", mantissa(random));
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    // from_chars also succeeds on a mere beginning, such as the 1.2 of "1.2.3", so the end must
    // match too; isfinite drops "inf" and "nan", which it accepts.
    const bool taken =
        error == std::errc() && end == text.data() + text.size() && std::isfinite(expected);
    const std::optional<double> parsed = ParseDecimal(text);
    if (text == "1e-5000") {
      // Beyond the smallest double: from_chars calls it out of range, this parser zero.
      EXPECT_EQ(parsed, 0.0);
      continue;
    }
    // ASSERT leaves the test on a mismatch, so parsed holds a value wherever it is dereferenced
    // below.
    ASSERT_EQ(parsed.has_value(), taken) << '"' << text << '"';
    if (taken) {
      EXPECT_EQ(*parsed, expected) << text;
    }
  }
}

}  // namespace
