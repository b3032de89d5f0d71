#include "pieces/setting_note.h"

#include <algorithm>

#include "textscan/number_text.h"
#include "textscan/setting_place.h"

namespace pieces {

namespace {

// The settings that the programs read as whole numbers; the others are decimals.
bool IsWholeNumber(std::string_view name) { return name == "PolyminoType"; }

bool EndsValue(uint8_t byte) {
  return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == 0;
}

}  // namespace

std::string SettingNote(const InputText& text, std::string_view name) {
  const bool whole = IsWholeNumber(name);
  const textscan::SettingPlace place = textscan::FindSetting(
      text.View(), name,
      whole ? textscan::SettingNumber::Integer : textscan::SettingNumber::Decimal);
  // Missing, or refused: the programs' own message says what is wrong.
  if (!place.Readable()) return "";
  std::string shown;
  if (whole) {
    shown = std::to_string(static_cast<int32_t>(place.value));
  } else {
    char digits[32];
    shown.assign(digits, textscan::FormatGeneral(digits, place.value, 10));
  }
  // The value as written: from its first byte past the blanks to the next blank or line end.
  int32_t start = place.valueStart;
  while (start < text.length && text.bytes[start] == ' ') ++start;
  int32_t end = std::max(place.valueEnd, start);
  while (!EndsValue(text.bytes[end])) ++end;
  const auto from = text.bytes.begin();
  const std::string written(from + start, from + end);
  // Read to its end, with no point dropped: the value is read as written.
  if (place.valueEnd == end && std::count(from + start, from + end, '.') <= 1) return "";
  return written + " is read as " + shown + ": write " +
         (whole ? "a whole number" : "a plain decimal");
}

}  // namespace pieces
