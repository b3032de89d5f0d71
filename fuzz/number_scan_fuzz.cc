// Numbers in and out on arbitrary bytes: ScanInteger and ScanDecimal from the first byte;
// PrintTrimmedDecimal, WriteG and WriteInt on numbers that the first eight bytes spell.
//
// Each outcome is compared with one worked out independently from the bytes: the value, or
// the exact message of a malformed or out-of-range number. The text handed to the scanners
// is exactly the input, so a read past its end is reported by AddressSanitizer.
#include <charconv>
#include <cmath>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "textscan/number_scan.h"
#include "textscan/output.h"
#include "textscan/trimmed_decimal.h"

namespace {

constexpr std::string_view Digits = "0123456789";

size_t SkipBlanks(std::string_view s) { return std::min(s.find_first_not_of(' '), s.size()); }

// The byte a message shows: the one at position, or the zero byte at the end of the text.
char Shown(std::string_view s, size_t position) { return position < s.size() ? s[position] : '\0'; }

std::string ShouldBe(char shown, const char* what) {
  return std::string("Error: ") + shown + " should be " + what;
}

void CheckScanInteger(std::span<const uint8_t> text) {
  int32_t value = 0;
  CallEnd end = Capture([&] { value = ScanInteger(text, 0); });
  std::string_view s = AsText(text);
  size_t first = SkipBlanks(s);
  size_t digits = first + (first < s.size() && s[first] == '-');
  size_t last = std::min(s.find_first_not_of(Digits, digits), s.size());
  if (last == digits) {
    FUZZ_CHECK(!end.returned && end.status == 1 &&
               end.output == ShouldBe(Shown(s, digits), "a digit"));
    return;
  }
  int32_t expected = 0;
  auto parsed = std::from_chars(s.data() + first, s.data() + last, expected);
  if (parsed.ec == std::errc::result_out_of_range) {
    FUZZ_CHECK(!end.returned && end.status == 1 && end.output == "Error: number out of range\n");
  } else {
    FUZZ_CHECK(parsed.ptr == s.data() + last);
    FUZZ_CHECK(end.returned && end.output.empty() && value == expected);
  }
}

void CheckScanDecimal(std::span<const uint8_t> text) {
  double value = 0;
  CallEnd end = Capture([&] { value = ScanDecimal(text, 0); });
  std::string_view s = AsText(text);
  size_t first = SkipBlanks(s);
  bool negative = first < s.size() && s[first] == '-';
  size_t start = first + negative;
  size_t last = std::min(s.find_first_not_of("0123456789.", start), s.size());
  if (last == start) {
    FUZZ_CHECK(!end.returned && end.status == 1 &&
               end.output == ShouldBe(Shown(s, start), "a digit or a dot"));
    return;
  }
  // Every digit counts; only the first point places the decimal point.
  std::string_view number = s.substr(start, last - start);
  std::string digits, plain = negative ? "-" : "";
  size_t points = 0, decimals = 0;
  for (char c : number) {
    if (c == '.') {
      if (points++ == 0) plain += '.';
      continue;
    }
    digits += c;
    plain += c;
    if (points > 0) ++decimals;
  }
  // All the digits, taken as one integer, must fit in 32 bits; leading zeros never overflow.
  int64_t total = 0;
  const char* digitsEnd = digits.data() + digits.size();
  bool totalFits =
      digits.empty() ||
      (std::from_chars(digits.data(), digitsEnd, total).ec == std::errc{} && total <= INT32_MAX);
  if (decimals > 9 || !totalFits) {
    FUZZ_CHECK(!end.returned && end.status == 1 && end.output == "Error: number out of range\n");
  } else if (points > 1 && number.back() == '.') {
    FUZZ_CHECK(!end.returned && end.status == 1 &&
               end.output == ShouldBe(Shown(s, last), "a digit or a dot"));
  } else {
    double expected = digits.empty() ? 0 : std::strtod(plain.c_str(), nullptr);
    FUZZ_CHECK(end.returned && end.output.empty() && value == expected);
    FUZZ_CHECK(value != 0 || !std::signbit(value));  // "-0" reads as a positive zero
  }
}

void CheckTrimmedDecimal(std::span<const uint8_t> bytes) {
  if (bytes.size() < sizeof(double)) return;
  double value;
  std::memcpy(&value, bytes.data(), sizeof value);
  CallEnd end = Capture([&] { PrintTrimmedDecimal(value); });
  const std::string& text = end.output;
  FUZZ_CHECK(end.returned && !text.empty());
  if (text.find('.') != std::string::npos) FUZZ_CHECK(text.back() != '0' && text.back() != '.');
  if (std::isfinite(value)) {
    // Trimming drops only zeros after the point: the value of the ten-decimal text is kept.
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.10f", value);
    FUZZ_CHECK(std::strtod(text.c_str(), nullptr) == std::strtod(fixed, nullptr));
  }
}

// WriteG must write what printf's "%g" writes, and WriteInt what "%d" writes. Besides the
// double the bytes spell, whole numbers and halves, quarters... of them take the writers'
// shortcuts for small whole numbers.
void CheckNumberWriters(std::span<const uint8_t> bytes) {
  if (bytes.size() < sizeof(double)) return;
  double raw;
  int32_t whole;
  int64_t wide;
  std::memcpy(&raw, bytes.data(), sizeof raw);
  std::memcpy(&whole, bytes.data(), sizeof whole);
  std::memcpy(&wide, bytes.data(), sizeof wide);
  char expected[64];
  for (double value : {raw, static_cast<double>(whole), std::ldexp(whole, -(bytes[4] % 8)),
                       static_cast<double>(whole % 1000000)}) {
    if (!std::isfinite(value)) continue;  // no model holds one
    std::snprintf(expected, sizeof expected, "%g", value);
    FUZZ_CHECK(Capture([&] { WriteG(value); }).output == expected);
  }
  for (int64_t value : {wide, static_cast<int64_t>(whole), static_cast<int64_t>(bytes[0])}) {
    std::snprintf(expected, sizeof expected, "%lld", static_cast<long long>(value));
    FUZZ_CHECK(Capture([&] { WriteInt(value); }).output == expected);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> text(data, size);
  CheckScanInteger(text);
  CheckScanDecimal(text);
  CheckTrimmedDecimal(text);
  CheckNumberWriters(text);
  return 0;
}
