// Decimal numbers to text and back, the same in every build: the programs' output and their
// reading of command-line numbers must not depend on the C++ library a build links (the
// browser build's has no floating-point std::to_chars or std::from_chars).
#pragma once

#include <optional>
#include <string_view>

namespace textscan {

// Writes value as printf's "%.<precision>g" does and returns the end; at must have room for
// the text (at most 24 bytes for a precision of 6).
char* FormatGeneral(char* at, double value, int precision);

// Writes value as printf's "%.<decimals>f" does, with room for it at at (a sign, 309 integer
// digits, the point and the decimals), and returns the end.
char* FormatFixed(char* at, double value, int decimals);

// The finite number that all of text spells: an optional minus sign, digits with at most one
// point among or around them (at least one digit), and an optional exponent (e or E, an
// optional sign, digits), rounded to the nearest double. No blanks, no plus sign in front, no
// hexadecimal, infinity or NaN; nothing for a value beyond the range of a double.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace textscan
