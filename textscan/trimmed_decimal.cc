#include "textscan/trimmed_decimal.h"

#include <cstring>

#include "textscan/number_text.h"
#include "textscan/output.h"

namespace {

// Room for the fixed notation of any finite double: a sign, 309 integer digits, the point
// and ten decimals.
constexpr size_t TrimmedDecimalBufferSize = 1 + 309 + 1 + 10 + 1;
char TrimmedText[TrimmedDecimalBufferSize];

}  // namespace

void PrintTrimmedDecimal(double value) {
  size_t length = static_cast<size_t>(textscan::FormatFixed(TrimmedText, value, 10) - TrimmedText);
  if (std::memchr(TrimmedText, '.', length)) {
    while (TrimmedText[length - 1] == '0') --length;
    if (TrimmedText[length - 1] == '.') --length;
  }
  WriteText({TrimmedText, length});
}
