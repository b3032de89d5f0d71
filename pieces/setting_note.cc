#include "pieces/setting_note.h"

#include <algorithm>

#include "textscan/find_pattern.h"
#include "textscan/number_scan.h"
#include "textscan/number_text.h"

namespace pieces {

namespace {

// The settings that the programs read as whole numbers; the others are decimals.
bool IsWholeNumber(std::string_view name) { return name == "PolyminoType"; }

bool EndsValue(uint8_t byte) {
  return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == 0;
}

}  // namespace

std::string SettingNote(const InputText& text, std::string_view name) {
  const auto* key = reinterpret_cast<const uint8_t*>(name.data());
  const int32_t found =
      FindPattern(key, static_cast<int32_t>(name.size()), text.bytes.data(), text.length, 0);
  const int32_t value = found + static_cast<int32_t>(name.size()) + 1;
  // Not there, or without its "=": the programs' own message says what is wrong.
  if (found < 0 || value > text.length || text.bytes[value - 1] != '=') return "";
  const std::span<const uint8_t> all = text.View();
  int32_t read = value;
  std::string shown;
  if (IsWholeNumber(name)) {
    shown = std::to_string(ScanInteger(all, value, &read));
  } else {
    char digits[32];
    shown.assign(digits, textscan::FormatGeneral(digits, ScanDecimal(all, value, &read), 10));
  }
  // The value as written: from its first byte past the blanks to the next blank or line end.
  int32_t start = value;
  while (start < text.length && text.bytes[start] == ' ') ++start;
  int32_t end = std::max(read, start);
  while (!EndsValue(text.bytes[end])) ++end;
  const std::string written(text.bytes.begin() + start, text.bytes.begin() + end);
  const std::string readText(text.bytes.begin() + start, text.bytes.begin() + read);
  // Read to its end, with no point dropped: the value is read as written.
  if (read == end && std::count(readText.begin(), readText.end(), '.') <= 1) return "";
  return written + " is read as " + shown + ": write " +
         (IsWholeNumber(name) ? "a whole number" : "a plain decimal");
}

}  // namespace pieces
