/*
 * Finds the first occurrence of a name, works out its line from the bytes before it, and hands
 * what follows "=" to the number scanner. Each early return leaves the fields not yet reached at
 * their defaults.
 */
#include "textscan/setting_place.h"

#include "textscan/find_pattern.h"

namespace textscan {

namespace {

int32_t Find(std::span<const uint8_t> text, std::string_view name, int32_t start) {
  return FindPattern(reinterpret_cast<const uint8_t*>(name.data()),
                     static_cast<int32_t>(name.size()), text.data(),
                     static_cast<int32_t>(text.size()), start);
}

}  // namespace

SettingPlace FindSetting(std::span<const uint8_t> text, std::string_view name,
                         SettingNumber number) {
  SettingPlace place;
  if (name.empty()) return place;
  const int32_t length = static_cast<int32_t>(text.size());
  const int32_t at = Find(text, name, 0);
  if (at < 0) return place;
  place.found = true;
  place.nameStart = at;
  // Starts at the first hit, so that one is counted too; going on one byte later also counts
  // overlapping hits ("AA" occurs twice in "AAA").
  for (int32_t next = at; next >= 0; next = Find(text, name, next + 1)) ++place.occurrences;

  place.line = 1;
  place.lineStart = 0;
  for (int32_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.lineStart = i + 1;
    }
  }
  place.lineEnd = at;
  while (place.lineEnd < length && text[place.lineEnd] != '\n') ++place.lineEnd;
  // Both slashes must stand before the name, hence i + 1 < at.
  for (int32_t i = place.lineStart; i + 1 < at; ++i) {
    if (text[i] == '/' && text[i + 1] == '/') place.inComment = true;
  }

  const int32_t after = at + static_cast<int32_t>(name.size());
  place.equals = after < length && text[after] == '=';
  if (!place.equals) return place;
  place.valueStart = after + 1;
  const ScannedNumber read = number == SettingNumber::Integer ? ReadInteger(text, place.valueStart)
                                                              : ReadDecimal(text, place.valueStart);
  place.fault = read.fault;
  place.value = read.value;
  // Capped at the text's length, so valueEnd is never past the last byte.
  place.valueEnd = static_cast<int32_t>(read.end < length ? read.end : length);
  return place;
}

}  // namespace textscan
