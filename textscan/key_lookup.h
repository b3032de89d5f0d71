// Settings written as a name directly followed by "=" and a number.
//
// The first occurrence of the name anywhere in the text counts, also inside a longer word or
// a comment. A name that does not occur gives -1 and no message; a first occurrence that is
// not followed by "=" ends the run with "error: NAME must be followed by =value".
#pragma once

#include <cstdint>

// Values found by the last successful lookup of each kind; read right after the call.
extern int32_t LastKeyInteger;
extern double LastKeyDecimal;

// Both return the position just after the "=", or -1 when the name does not occur.
int32_t ReadKeyInteger(const char* name, int32_t nameLength, const uint8_t* text,
                       int32_t textLength, int32_t start);
int32_t ReadKeyDecimal(const char* name, int32_t nameLength, const uint8_t* text,
                       int32_t textLength, int32_t start);

#include "textscan/input_text.h"

// A setting that a program cannot do without: its value, looked up in the whole text, or the
// end of the run with the given message (written as one line) when the name does not occur.
int32_t RequireKeyInteger(const InputText& text, const char* name, const char* missing);
double RequireKeyDecimal(const InputText& text, const char* name, const char* missing);
