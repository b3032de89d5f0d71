#include "textscan/number_scan.h"

#include "textscan/run_end.h"

namespace {

constexpr int64_t LargestDigitTotal = INT32_MAX;
// A decimal reads exactly with up to nine digits after its point (a scale of 10^9).
constexpr int32_t LargestScale = 1000000000;

// The byte at position, or the zero byte that ends the text.
uint8_t ByteAt(std::span<const uint8_t> text, int64_t position) {
  return position >= 0 && position < static_cast<int64_t>(text.size())
             ? text[static_cast<size_t>(position)]
             : 0;
}

bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// Skips blanks and one minus sign; returns the position of the first digit.
int64_t SkipBlanksAndSign(std::span<const uint8_t> text, int64_t position, bool& negative) {
  while (ByteAt(text, position) == ' ') ++position;
  negative = ByteAt(text, position) == '-';
  return negative ? position + 1 : position;
}

ScannedNumber Faulty(NumberFault fault, int64_t at, uint8_t byte) { return {fault, 0, at, byte}; }

// Ends the run with the message of what stopped the scanner, if anything did.
ScannedNumber OrFail(ScannedNumber number) {
  switch (number.fault) {
    case NumberFault::None:
      break;
    case NumberFault::NotDigit:
      Fail("Error: %c should be a digit", number.faultByte);
    case NumberFault::NotDigitOrPoint:
      Fail("Error: %c should be a digit or a dot", number.faultByte);
    case NumberFault::OutOfRange:
      Fail("Error: number out of range\n");
  }
  return number;
}

}  // namespace

ScannedNumber ReadInteger(std::span<const uint8_t> text, int32_t position) {
  bool negative;
  int64_t p = SkipBlanksAndSign(text, position, negative);
  uint8_t byte = ByteAt(text, p);
  if (!IsDigit(byte)) return Faulty(NumberFault::NotDigit, p, byte);
  const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
  int64_t value = 0;
  for (; IsDigit(byte); byte = ByteAt(text, ++p)) {
    value = value * 10 + (byte - '0');
    if (value > limit) return Faulty(NumberFault::OutOfRange, p, byte);
  }
  return {NumberFault::None, static_cast<double>(negative ? -value : value), p, 0};
}

ScannedNumber ReadDecimal(std::span<const uint8_t> text, int32_t position) {
  bool negative;
  int64_t p = SkipBlanksAndSign(text, position, negative);
  uint8_t byte = ByteAt(text, p);
  if (!IsDigit(byte) && byte != '.') return Faulty(NumberFault::NotDigitOrPoint, p, byte);
  int64_t digits = 0;     // every digit, before and after the point, as one integer
  int64_t scale = 0;      // 0 before the point, then the power of ten of the digits after it
  bool complete = false;  // false after a second point that no digit has followed
  for (; IsDigit(byte) || byte == '.'; byte = ByteAt(text, ++p)) {
    if (byte == '.') {
      if (scale == 0) {
        scale = 1;
        complete = true;
      } else {
        complete = false;
      }
      continue;
    }
    digits = digits * 10 + (byte - '0');
    scale *= 10;
    complete = true;
    if (digits > LargestDigitTotal || scale > LargestScale) {
      return Faulty(NumberFault::OutOfRange, p, byte);
    }
  }
  if (!complete) return Faulty(NumberFault::NotDigitOrPoint, p, byte);
  // The sign goes on the integer, so "-0" reads as a positive zero.
  int32_t signedDigits = static_cast<int32_t>(negative ? -digits : digits);
  double value =
      scale == 0 ? signedDigits : static_cast<double>(signedDigits) / static_cast<double>(scale);
  return {NumberFault::None, value, p, 0};
}

int32_t ScanInteger(std::span<const uint8_t> text, int32_t position) {
  return static_cast<int32_t>(OrFail(ReadInteger(text, position)).value);
}

double ScanDecimal(std::span<const uint8_t> text, int32_t position) {
  return OrFail(ReadDecimal(text, position)).value;
}
