// Where a setting stands in a text, found as the programs find it (the first occurrence of
// its name anywhere, as ReadKeyInteger and ReadKeyDecimal look it up) and read without ending
// the run: for a program that only wants a setting when it can read it, and for an editor
// that must change the very bytes the programs read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "textscan/number_scan.h"

namespace textscan {

enum class SettingNumber { Integer, Decimal };

struct SettingPlace {
  // Whether the name occurs at all, and how often (a setting given twice counts the first).
  bool found = false;
  int32_t occurrences = 0;
  // The first occurrence: where its name starts, its line (1 the first) and that line's bytes
  // (lineEnd at its line end, or at the end of the text).
  int32_t nameStart = -1;
  int32_t line = 0;
  int32_t lineStart = -1, lineEnd = -1;
  // Whether "=" follows the name directly; without it the programs refuse the text.
  bool equals = false;
  // The value's bytes, from just after "=" to where the scanner stopped: the end of the
  // number, or the byte at fault.
  int32_t valueStart = -1, valueEnd = -1;
  // What the scanner made of it (NumberFault::None and the value, or why not).
  NumberFault fault = NumberFault::None;
  double value = 0;
  // "//" stands before the name on its line: a comment to a reader, not to the programs.
  bool inComment = false;

  // The programs read a value here.
  bool Readable() const { return found && equals && fault == NumberFault::None; }
};

SettingPlace FindSetting(std::span<const uint8_t> text, std::string_view name,
                         SettingNumber number);

}  // namespace textscan
