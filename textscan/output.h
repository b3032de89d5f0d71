// Buffered standard output shared by every program: model text, numbers and messages.
//
// Nothing is written to standard output except through these functions, so a failed
// write is noticed and the run can end with status 1 instead of claiming success.
//
// A model is written a few bytes at a time, millions of times for the largest drawings, so
// the common case of each writer (the text fits in the buffer) is inline: a literal's
// length is then known where it is written and the copy is a few moves, not a call.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "textscan/limits.h"

namespace output_buffer {

// The bytes gathered since the last write, and how many there are. Only the writers below
// touch them.
inline char Bytes[OutputBufferSize];
inline int32_t Used = 0;

inline size_t Room() { return static_cast<size_t>(OutputBufferSize - Used); }

// Writes the buffer out and empties it.
void Drain();
// WriteText for a text that does not fit in the room left.
void WriteLongText(std::string_view text);
// WriteG for a value that is not a whole number of at most six digits.
void WriteGeneralG(double value);

}  // namespace output_buffer

// A text of at most seven bytes, held in eight with its length in the last. It is written
// with one eight-byte copy whatever its length: the bytes past it are left in the buffer,
// where the next write covers them.
struct ShortText {
  std::array<char, 8> bytes{};
};

constexpr ShortText MakeShortText(std::string_view text) {
  ShortText shortText;
  for (size_t i = 0; i < text.size() && i < 7; ++i) shortText.bytes[i] = text[i];
  shortText.bytes[7] = static_cast<char>(text.size() < 7 ? text.size() : 7);
  return shortText;
}

inline void WriteShortText(const ShortText& text) {
  using namespace output_buffer;
  if (Room() < text.bytes.size()) Drain();
  std::memcpy(Bytes + Used, text.bytes.data(), text.bytes.size());
  Used += text.bytes[7];
}

namespace output_buffer {

// The digits of 0 to 999: most indexes and coordinates of a model are such numbers.
inline constexpr int32_t SmallIntCount = 1000;
inline constexpr auto SmallIntText = [] {
  std::array<ShortText, SmallIntCount> texts{};
  for (int32_t i = 0; i < SmallIntCount; ++i) {
    char digits[3] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                      static_cast<char>('0' + i % 10)};
    size_t count = i < 10 ? 1 : i < 100 ? 2 : 3;
    texts[i] = MakeShortText({digits + 3 - count, count});
  }
  return texts;
}();

}  // namespace output_buffer

inline void WriteText(std::string_view text) {
  using namespace output_buffer;
  if (text.size() > Room()) return WriteLongText(text);
  std::memcpy(Bytes + Used, text.data(), text.size());
  Used += static_cast<int32_t>(text.size());
}

inline void WriteChar(char c) {
  using namespace output_buffer;
  if (Room() == 0) Drain();
  Bytes[Used++] = c;
}

// An index or count as printf's "%d" writes it.
inline void WriteInt(int64_t value) {
  using namespace output_buffer;
  if (value >= 0 && value < SmallIntCount) return WriteShortText(SmallIntText[value]);
  constexpr size_t LongestInt = 20;  // "-9223372036854775808"
  if (Room() < LongestInt) Drain();
  Used = static_cast<int32_t>(std::to_chars(Bytes + Used, Bytes + OutputBufferSize, value).ptr -
                              Bytes);
}

// A coordinate or setting as printf's "%g" writes it: six significant digits, trailing
// zeros and a bare point dropped, exponent form only for very large or small values.
inline void WriteG(double value) {
  // A whole number of at most six digits, such as every coordinate of a drawing with a whole
  // square size, is written by "%g" as its plain digits; writing it as an integer is an
  // order of magnitude faster than the general conversion. -0 keeps its sign there.
  if (value > -1e6 && value < 1e6) {
    auto whole = static_cast<int32_t>(value);
    if (whole == value && (whole != 0 || !std::signbit(value))) return WriteInt(whole);
  }
  output_buffer::WriteGeneralG(value);
}

// Writes everything gathered so far. Returns false if this or any earlier write to
// standard output failed.
bool FlushOutput();

// When set, flushed output is appended to this string instead of standard output
// (used by the unit tests and the fuzz harnesses). Null restores standard output.
void CaptureOutput(std::string* target);
