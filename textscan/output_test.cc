#include "textscan/output.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

std::string Captured(void (*write)(double), double value) {
  std::string captured;
  CaptureOutput(&captured);
  write(value);
  FlushOutput();
  CaptureOutput(nullptr);
  return captured;
}

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

TEST(WriteG, MatchesPrintf) {
  std::vector<double> values = {
      0.0, -0.0, 1, -1, 10, 0.5, 22.5, 12.3456789, 123456, 1234567, 999999.5, 9999995,
      0.0001, 0.00001, 1e-5, 1.5e-7, 1e100, -1e-300, DBL_MAX, DBL_MIN, 5e-324, 0.1, 2.5 / 10,
      1.0000005, 0.99999949, 0.99999951, 123456.5, 123457.5, 1e15, INFINITY, -INFINITY, NAN};
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Whole cell counts times a square size, as the piece coordinates are made.
    values.push_back((i % 199) * (mantissa(random) + 10));
  }
  for (double value : values) {
    EXPECT_EQ(Captured(WriteG, value), Printf("%g", value)) << Printf("%.17g", value);
  }
}

TEST(WriteInt, WritesDecimalDigits) {
  std::string captured;
  CaptureOutput(&captured);
  WriteInt(0);
  WriteChar(' ');
  WriteInt(-2147483648LL);
  WriteChar(' ');
  WriteInt(39204);
  FlushOutput();
  CaptureOutput(nullptr);
  EXPECT_EQ(captured, "0 -2147483648 39204");
}

TEST(WriteText, LongerThanTheBufferArrivesWhole) {
  std::string captured;
  CaptureOutput(&captured);
  std::string big(200000, 'x');
  big[199999] = 'y';
  WriteText("a");
  WriteText(big);
  WriteText("b");
  FlushOutput();
  CaptureOutput(nullptr);
  EXPECT_EQ(captured, "a" + big + "b");
}

}  // namespace
