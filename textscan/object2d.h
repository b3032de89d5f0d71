// The drawing block: character art between the keywords "start2d" and "end2d".
//
// The line of "start2d" defines the drawing characters ("#=1 .=0"); each following line up
// to the line of "end2d" is one row of cells, one cell per defined character. Undefined bytes
// are skipped; lines without a defined character count for nothing.
#pragma once

#include <cstdint>
#include <span>

#include "textscan/limits.h"

// Shape of the last drawing read. A drawing without rows sets the height to 0 and leaves
// the width as it was.
extern int32_t Object2DWidth;
extern int32_t Object2DHeight;

// Cell storage of one drawing, owned by the caller: row r, column c at r * width + c. A cell
// holds the low eight bits of its character's value.
using Object2DCells = std::span<int8_t, MaxObjectCells>;

// Which bytes are drawing characters in one block, and the cell value each stands for; and
// where the line of "start2d" that defines them stands in the text.
struct CharMap {
  bool defined[256];
  int8_t value[256];
  int32_t lineStart = -1;  // the "s" of "start2d"
  int32_t lineEnd = -1;    // the line break that ends the line, or the end of the text
};

// What the reader refuses in a block, and the byte of the text where it shows.
struct Object2DFault {
  enum class Kind : uint8_t {
    None,
    NoEnd,          // a "start2d" without an "end2d" after it; at is the "start2d"
    NoDefinitions,  // the line of "start2d" defines no character; at is the "start2d"
    TooTall,        // a row past the largest height; at is its first cell
    TooWide,        // the first row is wider than the largest width; at is its line break
    UnequalWidth,   // a row whose cells differ from the first row's; at is its line break
  };
  Kind kind = Kind::None;
  int32_t keyword = -1;  // the "start2d" of the block at fault
  int32_t at = -1;
  int32_t cells = 0;      // TooWide, UnequalWidth: the cells of the row at fault
  int32_t width = 0;      // UnequalWidth: the cells of the rows above it
  CharMap definitions{};  // of the block at fault, when read
};

// Reads the first complete block at or after start into cells. Returns the position of its
// "end2d" keyword, or -1 when there is no "start2d" or no "end2d" after it.
int32_t ReadNextObject2D(const uint8_t* text, int32_t textLength, int32_t start,
                         Object2DCells cells);
// The same, and also the character of every cell as it stands in the text (cellChars has
// room for MaxObjectCells) and the block's definitions; either may be null. A block the
// reader refuses ends the run with the reader's message; with fault given, it is told there
// instead (and a missing "end2d" too), and the call returns -1.
int32_t ReadNextObject2D(const uint8_t* text, int32_t textLength, int32_t start,
                         Object2DCells cells, uint8_t* cellChars, CharMap* definitions,
                         Object2DFault* fault = nullptr);

#include "textscan/input_text.h"

// Reads the first block of the whole text into cells (and, when given, each cell's character
// into cellChars and the block's definitions into definitions), or ends the run with "no
// start2d / end2d tags in file" when there is none. Returns the position of its "end2d".
int32_t ReadDrawingOrFail(const InputText& text, Object2DCells cells, uint8_t* cellChars = nullptr,
                          CharMap* definitions = nullptr);
