// Compile-time limits of the input formats, each with the reason it has that value.
#pragma once

#include <cstdint>

// Widest and tallest drawing, in cells: drawings are typed by hand and 99 keeps every
// grid index within two decimal digits.
inline constexpr int32_t MaxObjectSize = 99;

// Cell storage of one drawing: every cell of the largest drawing, row by row.
inline constexpr int32_t MaxObjectCells = MaxObjectSize * MaxObjectSize;

// Largest input file in bytes: positions in a text are 32-bit signed integers, and one
// byte after the text is kept as the zero byte that ends a number at the end of the file.
inline constexpr int32_t MaxInputLength = INT32_MAX - 1;

// Output is gathered in a buffer of this many bytes before it is written, so a model
// costs a few large writes instead of one per number. Writing a 12 MB model into a file
// takes a fifth less time with 256 KiB than with 64 KiB writes.
inline constexpr int32_t OutputBufferSize = 1 << 18;
