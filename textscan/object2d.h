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

// Reads the first complete block at or after start into cells. Returns the position of its
// "end2d" keyword, or -1 when there is no "start2d" or no "end2d" after it.
int32_t ReadNextObject2D(const uint8_t* text, int32_t textLength, int32_t start,
                         Object2DCells cells);

#include "textscan/input_text.h"

// Reads the first block of the whole text into cells, or ends the run with "no start2d /
// end2d tags in file" when there is none.
void ReadDrawingOrFail(const InputText& text, Object2DCells cells);

// The characters of a block as its line of "start2d" defines them, and where that line is:
// for a program that writes drawings in the characters of the one it read.
struct DrawingDefinitions {
  bool defined[256] = {};
  int8_t value[256] = {};  // the cell value of each defined byte
  int32_t lineStart = -1;  // the "s" of "start2d"
  int32_t lineEnd = -1;    // the line break that ends the line, or the end of the text
};

// The byte that stands for each cell in the drawing, laid out as Object2DCells.
using Object2DCharacters = std::span<uint8_t, MaxObjectCells>;

// ReadDrawingOrFail that also keeps each cell's character and the block's definitions.
void ReadDrawingOrFail(const InputText& text, Object2DCells cells, Object2DCharacters characters,
                       DrawingDefinitions& definitions);
