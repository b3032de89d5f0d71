// Number scanners: read a number that begins at a position of a text.
//
// Both skip blanks (the space byte only), take one optional minus sign and read digits up to
// the first byte that cannot continue the number. A malformed number, or one outside the
// range they can read exactly, ends the run with a message. The end of the text ends a
// number like any byte that is not part of it; a missing digit there shows a zero byte.
#pragma once

#include <cstdint>
#include <span>

// A whole number in the signed 32-bit range; a dot or a letter ends it.
int32_t ScanInteger(std::span<const uint8_t> text, int32_t position);

// A decimal: digits with at most one point that counts (1..2 reads as 1.2, 1.2.3 as 1.23),
// at most nine digits after the point, all its digits together at most 2147483647.
double ScanDecimal(std::span<const uint8_t> text, int32_t position);

// What stops a scanner, where ScanInteger and ScanDecimal end the run.
enum class NumberFault {
  None,
  NotDigit,         // "Error: %c should be a digit" (integers)
  NotDigitOrPoint,  // "Error: %c should be a digit or a dot" (decimals)
  OutOfRange,       // "Error: number out of range"
};

// A number read as the scanners read it, without ending the run on a fault.
struct ScannedNumber {
  NumberFault fault = NumberFault::None;
  double value = 0;       // the number read (a whole number exactly), 0 on a fault
  int64_t end = 0;        // the position after its last byte, or of the byte at fault
  uint8_t faultByte = 0;  // the byte the messages show, for the two digit faults
};

ScannedNumber ReadInteger(std::span<const uint8_t> text, int32_t position);
ScannedNumber ReadDecimal(std::span<const uint8_t> text, int32_t position);
