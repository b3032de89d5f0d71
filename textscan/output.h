// Buffered standard output shared by every program: model text, numbers and messages.
//
// Nothing is written to standard output except through these functions, so a failed
// write is noticed and the run can end with status 1 instead of claiming success.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

void WriteText(std::string_view text);
void WriteChar(char c);

// An index or count as printf's "%d" writes it.
void WriteInt(int64_t value);

// A coordinate or setting as printf's "%g" writes it: six significant digits, trailing
// zeros and a bare point dropped, exponent form only for very large or small values.
void WriteG(double value);

// Writes everything gathered so far. Returns false if this or any earlier write to
// standard output failed.
bool FlushOutput();

// When set, flushed output is appended to this string instead of standard output
// (used by the unit tests and the fuzz harnesses). Null restores standard output.
void CaptureOutput(std::string* target);
