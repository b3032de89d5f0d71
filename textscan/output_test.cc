#include "textscan/output.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

using testsupport::Captured;

namespace {

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

TEST(WriteG, MatchesPrintf) {
  std::vector<double> values = {
      0.0,        -0.0,       1,        -1,       10,     0.5,      22.5,      12.3456789,
      123456,     1234567,    999999.5, 9999995,  0.0001, 0.00001,  1e-5,      1.5e-7,
      1e100,      -1e-300,    DBL_MAX,  DBL_MIN,  5e-324, 0.1,      2.5 / 10,  1.0000005,
      0.99999949, 0.99999951, 123456.5, 123457.5, 1e15,   INFINITY, -INFINITY, NAN};
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Whole cell counts times a square size, as the piece coordinates are made.
    values.push_back((i % 199) * (mantissa(random) + 10));
  }
  for (double value : values) {
    EXPECT_EQ(Captured([&] { WriteG(value); }), Printf("%g", value)) << Printf("%.17g", value);
  }
}

// Whole numbers below a million take a shorter road than the general conversion; the values
// on both sides of its bounds, and those just off a whole number, must still read as "%g".
TEST(WriteG, WholeNumbersMatchPrintf) {
  std::vector<double> values = {-0.0,           999999,
                                -999999,        1e6,
                                -1e6,           999999.5,
                                -999999.5,      999999.4,
                                999999.9999999, 1e6 + 1,
                                2147483648.0,   -2147483649.0,
                                4294967296.0,   9007199254740993.0};
  for (int i = -3000; i <= 3000; ++i) values.push_back(i);
  for (int i = 0; i <= 2000000; i += 997) {
    for (double value : {i * 1.0, -i * 1.0, i + 0.5, i - 1e-9, i + 1e-7, i * 10.0, i * 7.5}) {
      values.push_back(value);
    }
  }
  for (double value : values) {
    EXPECT_EQ(Captured([&] { WriteG(value); }), Printf("%g", value)) << Printf("%.17g", value);
  }
}

// Numbers below a thousand are copied from a table; the rest are converted digit by digit.
TEST(WriteInt, MatchesPrintf) {
  std::vector<int64_t> values = {INT64_MIN, INT64_MAX, INT32_MIN, INT32_MAX, 39204};
  for (int64_t i = -2000; i <= 12000; ++i) values.push_back(i);
  for (int64_t power = 10; power <= INT64_MAX / 10; power *= 10) {
    for (int64_t value : {power - 1, power, power + 1, 10 * power - 1}) {
      values.push_back(value);
      values.push_back(-value);
    }
  }
  for (int64_t value : values) {
    std::string captured = Captured([&] { WriteInt(value); });
    char expected[32];
    std::snprintf(expected, sizeof expected, "%lld", static_cast<long long>(value));
    EXPECT_EQ(captured, expected);
  }
}

// Every writer fills the buffer up to its end and goes on in the next one: a long run of
// mixed writes arrives whole and in order, whichever write meets the end of the buffer.
TEST(Output, MixedWritesAcrossBufferEnds) {
  std::mt19937 random(7);
  std::string expected;
  std::string captured;
  CaptureOutput(&captured);
  for (int i = 0; i < 400000; ++i) {
    switch (random() % 6) {
      case 0: {
        WriteChar(static_cast<char>('a' + i % 26));
        expected += static_cast<char>('a' + i % 26);
        break;
      }
      case 1: {
        std::string text(random() % 40, static_cast<char>('A' + i % 26));
        WriteText(text);
        expected += text;
        break;
      }
      case 2: {
        int64_t value = static_cast<int64_t>(random()) - (1LL << 31);
        WriteInt(value % 2 ? value : value % 1000);
        expected += std::to_string(value % 2 ? value : value % 1000);
        break;
      }
      case 3: {
        double value = (i % 199) * 7.5;
        WriteG(value);
        expected += Printf("%g", value);
        break;
      }
      case 4: {
        // Several pieces put in one reserved stretch, as the point and face writers do.
        constexpr std::string_view Terms[] = {"", "+", "-ER-HG", "1234567"};
        int32_t value = static_cast<int32_t>(random() % 2000000) - 1000000;
        char* at = OutputCursor(2 * MaxNumberText + 2 * sizeof(ShortText) + 1);
        at = PutShortText(PutChar(PutInt(at, value), ','), MakeShortText(Terms[i % 4]));
        AdvanceOutput(PutShortText(PutG(at, value / 7.0), MakeShortText("-HG")));
        expected += std::to_string(value) + "," + std::string(Terms[i % 4]) +
                    Printf("%g", value / 7.0) + "-HG";
        break;
      }
      default: {
        // Now and then a text nearly as long as the buffer itself.
        std::string text(i % 997 == 0 ? OutputBufferSize - 1 - i % 3 : 3, '=');
        WriteText(text);
        expected += text;
      }
    }
  }
  FlushOutput();
  CaptureOutput(nullptr);
  ASSERT_EQ(captured.size(), expected.size());
  EXPECT_TRUE(captured == expected);
}

// Each writer with every room left in the buffer from none to more than it needs: what it
// writes arrives whole after the bytes before it, and nothing is written past the buffer.
TEST(Output, EachWriterAtTheEndOfTheBuffer) {
  struct Writer {
    void (*write)();
    const char* text;
  };
  const Writer writers[] = {
      {[] { WriteChar('c'); }, "c"},
      {[] { WriteInt(-1234567890123); }, "-1234567890123"},
      {[] { WriteInt(999); }, "999"},
      {[] { WriteG(-1.5e-300); }, "-1.5e-300"},
      {[] {
         char* at = OutputCursor(4 * MaxNumberText);
         at = PutG(PutChar(PutInt(at, INT64_MIN), ','), -123456.7);
         AdvanceOutput(PutShortText(at, MakeShortText("+HG")));
       },
       "-9223372036854775808,-123457+HG"},
  };
  const std::string filler(OutputBufferSize - 80, '.');
  for (int room = 0; room <= 80; ++room) {
    for (const Writer& writer : writers) {
      std::string captured;
      CaptureOutput(&captured);
      WriteText(filler);  // the buffer starts empty: it now has 80 bytes of room
      WriteText(std::string(80 - room, ':'));
      writer.write();
      WriteText("|");
      FlushOutput();
      CaptureOutput(nullptr);
      EXPECT_EQ(captured, filler + std::string(80 - room, ':') + writer.text + "|")
          << "room " << room;
    }
  }
}

TEST(WriteText, LongerThanTheBufferArrivesWhole) {
  std::string captured;
  CaptureOutput(&captured);
  std::string big(3 * OutputBufferSize + 5, 'x');
  big.back() = 'y';
  WriteText("a");
  WriteText(big);
  WriteText("b");
  FlushOutput();
  CaptureOutput(nullptr);
  EXPECT_EQ(captured, "a" + big + "b");
}

#ifndef NDEBUG
// Debug builds stop a run that breaks the rule of OutputCursor, which would otherwise mix up
// or lose bytes only where the buffer happens to fill.
TEST(OutputCursorDeathTest, NoOtherWriteBeforeTheAdvance) {
  EXPECT_DEATH(
      {
        char* at = OutputCursor(8);
        WriteText("x");
        AdvanceOutput(PutChar(at, 'y'));
      },
      "a write between OutputCursor and AdvanceOutput");
  EXPECT_DEATH(
      {
        char* at = OutputCursor(2);
        AdvanceOutput(at + 3);
      },
      "beyond the room taken");
  EXPECT_DEATH(AdvanceOutput(output_buffer::Bytes + output_buffer::Used),
               "AdvanceOutput without OutputCursor");
}
#endif

}  // namespace
