// Number scanners: read a number that begins at a position of a text.
//
// Both skip blanks (the space byte only), take one optional minus sign and read digits up to
// the first byte that cannot continue the number. A malformed number, or one outside the
// range they can read exactly, ends the run with a message. The end of the text ends a
// number like any byte that is not part of it; a missing digit there shows a zero byte.
#pragma once

#include <cstdint>
#include <span>

// A whole number in the signed 32-bit range; a dot or a letter ends it. With end given, the
// position after its last byte goes there.
int32_t ScanInteger(std::span<const uint8_t> text, int32_t position, int32_t* end = nullptr);

// A decimal: digits with at most one point that counts (1..2 reads as 1.2, 1.2.3 as 1.23),
// at most nine digits after the point, all its digits together at most 2147483647.
double ScanDecimal(std::span<const uint8_t> text, int32_t position, int32_t* end = nullptr);
