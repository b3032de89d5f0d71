#include "textscan/trimmed_decimal.h"

#include <cstdio>
#include <cstring>

#include "textscan/output.h"

namespace {

// Room for the fixed notation of any finite double: a sign, 309 integer digits, the point
// and ten decimals.
constexpr size_t TrimmedDecimalBufferSize = 1 + 309 + 1 + 10 + 1;
char TrimmedText[TrimmedDecimalBufferSize];

}  // namespace

void PrintTrimmedDecimal(double value) {
  int written = std::snprintf(TrimmedText, sizeof TrimmedText, "%.10f", value);
  if (written < 0) return;
  size_t length = std::strlen(TrimmedText);
  if (std::memchr(TrimmedText, '.', length)) {
    while (TrimmedText[length - 1] == '0') --length;
    if (TrimmedText[length - 1] == '.') --length;
  }
  WriteText({TrimmedText, length});
}
