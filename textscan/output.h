// Buffered standard output shared by every program: model text, numbers and messages.
//
// Nothing is written to standard output except through these functions, so a failed
// write is noticed and the run can end with status 1 instead of claiming success.
//
// A model is written a few bytes at a time, millions of times for the largest drawings, so
// the writers are inline: a literal's length is then known where it is written, and the
// copy is a few moves, not a call. A writer of many small pieces in a row (a point, a face)
// can take room for all of them at once with OutputCursor, put them one after the other
// with the Put functions, and hand the end back with AdvanceOutput.
#pragma once

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "textscan/limits.h"

// Longest text of one number: "-9223372036854775808" for "%d", "-1.79769e+308" for "%g",
// with room to spare for the eight-byte copies of ShortText.
inline constexpr size_t MaxNumberText = 24;

// A text of at most seven bytes, held in eight with its length in the last. It is put with
// one eight-byte copy whatever its length: the bytes past it are left in the buffer, where
// the next write covers them.
struct ShortText {
  std::array<char, 8> bytes{};
};

constexpr ShortText MakeShortText(std::string_view text) {
  ShortText shortText;
  for (size_t i = 0; i < text.size() && i < 7; ++i) shortText.bytes[i] = text[i];
  shortText.bytes[7] = static_cast<char>(text.size() < 7 ? text.size() : 7);
  return shortText;
}

namespace output_buffer {

// The bytes gathered since the last write, and how many there are. Only the functions of
// this file touch them.
inline char Bytes[OutputBufferSize];
inline int32_t Used = 0;

inline size_t Room() { return static_cast<size_t>(OutputBufferSize - Used); }

#ifdef NDEBUG
inline void ExpectNoRoomTaken() {}
#else
// Debug builds check the rule of OutputCursor: the end of the room it took, until the
// AdvanceOutput that hands the bytes back; null when no room is taken.
inline char* TakenEnd = nullptr;
inline void ExpectNoRoomTaken() {
  assert(TakenEnd == nullptr && "a write between OutputCursor and AdvanceOutput");
}
#endif

// Writes the buffer out and empties it.
void Drain();
// WriteText for a text that does not fit in the room left.
void WriteLongText(std::string_view text);
// PutG for a value that is not a whole number of at most six digits.
char* PutGeneralG(char* at, double value);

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

// Where the next bytes go, with room for at least `room` of them. No other write may come
// between this and the AdvanceOutput that ends the bytes put there; debug builds assert that.
inline char* OutputCursor(size_t room) {
  using namespace output_buffer;
  ExpectNoRoomTaken();
  if (Room() < room) Drain();
#ifndef NDEBUG
  TakenEnd = Bytes + Used + room;
#endif
  return Bytes + Used;
}

inline void AdvanceOutput(char* end) {
  using namespace output_buffer;
#ifndef NDEBUG
  assert(TakenEnd != nullptr && "AdvanceOutput without OutputCursor");
  assert(end >= Bytes + Used && end <= TakenEnd && "AdvanceOutput beyond the room taken");
  TakenEnd = nullptr;
#endif
  Used = static_cast<int32_t>(end - Bytes);
}

// The Put functions write at `at`, which must have room for what they put (a number takes
// at most MaxNumberText bytes, a ShortText eight), and return the end of what they put.

inline char* PutChar(char* at, char c) {
  *at = c;
  return at + 1;
}

inline char* PutShortText(char* at, const ShortText& text) {
  std::memcpy(at, text.bytes.data(), text.bytes.size());
  return at + text.bytes[7];
}

// An index or count as printf's "%d" writes it.
inline char* PutInt(char* at, int64_t value) {
  using namespace output_buffer;
  if (value >= 0 && value < SmallIntCount) {
    return PutShortText(at, SmallIntText[static_cast<size_t>(value)]);
  }
  return std::to_chars(at, at + MaxNumberText, value).ptr;
}

// A coordinate or setting as printf's "%g" writes it: six significant digits, trailing
// zeros and a bare point dropped, exponent form only for very large or small values.
inline char* PutG(char* at, double value) {
  // A whole number of at most six digits, such as every coordinate of a drawing with a whole
  // square size, is written by "%g" as its plain digits; writing it as an integer is an
  // order of magnitude faster than the general conversion. -0 keeps its sign there.
  if (value > -1e6 && value < 1e6) {
    auto whole = static_cast<int32_t>(value);
    if (whole == value && (whole != 0 || !std::signbit(value))) return PutInt(at, whole);
  }
  return output_buffer::PutGeneralG(at, value);
}

inline void WriteText(std::string_view text) {
  using namespace output_buffer;
  ExpectNoRoomTaken();
  if (text.size() > Room()) return WriteLongText(text);
  std::memcpy(Bytes + Used, text.data(), text.size());
  Used += static_cast<int32_t>(text.size());
}

inline void WriteChar(char c) { AdvanceOutput(PutChar(OutputCursor(1), c)); }

inline void WriteInt(int64_t value) { AdvanceOutput(PutInt(OutputCursor(MaxNumberText), value)); }

inline void WriteG(double value) { AdvanceOutput(PutG(OutputCursor(MaxNumberText), value)); }

// Writes everything gathered so far. Returns false if this or any earlier write to
// standard output failed.
bool FlushOutput();

// When set, flushed output is appended to this string instead of standard output
// (used by the unit tests and the fuzz harnesses). Null restores standard output.
void CaptureOutput(std::string* target);

// Sends all output from now on to another file descriptor: the programs that write files
// rather than a model on standard output put their messages on standard error this way.
void SendOutputTo(int fd);

// Drops whatever is gathered and unwritten, and puts the output back into its first state:
// standard output, no failed write, no capture.
void ResetOutput();

// Whether all that was written so far is empty or ends with a line end.
bool OutputEndsLine();
