#include "textscan/number_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace textscan {

char* FormatGeneral(char* at, double value, int precision) {
  return fmt::format_to(at, "{:.{}g}", value, precision);
}

char* FormatFixed(char* at, double value, int decimals) {
  return fmt::format_to(at, "{:.{}f}", value, decimals);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text is a plain decimal as ParseDecimal takes it.
bool IsPlainDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!IsPlainDecimal(text)) return std::nullopt;
  // strtod rounds a decimal correctly in both C libraries; the check above leaves it nothing
  // of its own to accept (blanks, hexadecimal, infinity, the locale's point), and the copy
  // gives it the end it needs.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace textscan
