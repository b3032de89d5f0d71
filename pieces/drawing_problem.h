// What is wrong with a design's drawing, as its designer is told it: the kind of fault, the
// line and column where it stands, and a plain sentence. The programs say the same faults in
// their own words (the reader's messages), which stay as they are; this is the designer
// page's reading.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pieces/drawn_pieces.h"

namespace pieces {

struct DrawingProblem {
  enum class Kind : int32_t {
    NotText = 1,    // a NUL byte, or bytes that are not UTF-8
    NoEnd,          // a start2d line without an end2d line after it
    NoDefinitions,  // the start2d line defines no drawing character
    TooTall,        // more rows than a drawing may have
    TooWide,        // a row wider than a drawing may be
    UnequalWidth,   // a row with more or fewer cells than the rows above
    Undefined,      // a row holds a character that the start2d line does not define
    Layers,         // the layers of a polycube drawing disagree with each other or their count
  };
  Kind kind;
  // The line at fault: 1 for the first line after start2d, 0 for the start2d line itself (and
  // for a file that is not text); its bytes in the text, from its first to its line break.
  int32_t row = 0;
  int32_t lineStart = -1, lineEnd = -1;
  // The character at fault in that line, counted in characters from 1; 0 for the whole line.
  int32_t column = 0;
  std::string message;
};

// The first drawing block of a design at or after start as the programs read it, or what is
// wrong with it.
struct DesignReading {
  std::optional<DrawnCells> drawing;  // nothing without a block, or with a problem
  std::optional<DrawingProblem> problem;
};

DesignReading ReadDesignDrawing(const InputText& text, int32_t start = 0);

// Whether the bytes are text: no NUL byte, and well-formed UTF-8 throughout.
bool IsText(std::span<const uint8_t> bytes);

}  // namespace pieces
