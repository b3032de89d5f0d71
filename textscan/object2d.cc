#include "textscan/object2d.h"

#include "textscan/find_pattern.h"
#include "textscan/number_scan.h"
#include "textscan/run_end.h"

int32_t Object2DWidth = 0;
int32_t Object2DHeight = 0;

namespace {

constexpr uint8_t StartKeyword[] = {'s', 't', 'a', 'r', 't', '2', 'd'};
constexpr uint8_t EndKeyword[] = {'e', 'n', 'd', '2', 'd'};

bool IsLineBreak(uint8_t byte) { return byte == '\n' || byte == '\r'; }

// Reads the definitions on the line of "start2d", from the keyword to the first line break.
// Returns the number of distinct characters defined.
int32_t ReadCharDefinitions(std::span<const uint8_t> text, int32_t keyword, CharMap& map) {
  int32_t count = 0;
  map.lineStart = keyword;
  map.lineEnd = keyword;
  for (int32_t p = keyword; p < static_cast<int32_t>(text.size()); ++p) {
    uint8_t byte = text[p];
    if (IsLineBreak(byte)) break;
    map.lineEnd = p + 1;
    if (byte != '=') continue;
    uint8_t defined = text[p - 1];
    if (!map.defined[defined]) ++count;
    map.defined[defined] = true;
    map.value[defined] = static_cast<int8_t>(static_cast<uint8_t>(ScanInteger(text, p + 1)));
  }
  return count;
}

}  // namespace

int32_t ReadNextObject2D(const uint8_t* text, int32_t textLength, int32_t start,
                         Object2DCells cells) {
  return ReadNextObject2D(text, textLength, start, cells, nullptr, nullptr);
}

namespace {

// Ends the run with the reader's own message for the fault.
[[noreturn]] void FailWith(const Object2DFault& fault) {
  switch (fault.kind) {
    case Object2DFault::Kind::NoDefinitions:
      Fail("ReadNextObject2D Error: you must redefine at least one char after start2d\n");
    case Object2DFault::Kind::TooTall:
      Fail("ReadNextObject2D Error: max height for objects is %d\n", MaxObjectSize);
    case Object2DFault::Kind::TooWide:
      Fail("ReadNextObject2D Error: max width for objects is %d\n", MaxObjectSize);
    default:
      Fail("ReadNextObject2D Error: not the same width\n");
  }
}

}  // namespace

int32_t ReadNextObject2D(const uint8_t* text, int32_t textLength, int32_t start,
                         Object2DCells cells, uint8_t* cellChars, CharMap* definitions,
                         Object2DFault* fault) {
  int32_t keyword = FindPattern(StartKeyword, sizeof StartKeyword, text, textLength, start);
  if (keyword < 0) return -1;
  CharMap map{};
  // A refused block: told to the caller that asks, or the end of the run.
  auto refuse = [&](Object2DFault::Kind kind, int32_t at, int32_t rowCells = 0, int32_t width = 0) {
    const Object2DFault found{kind, keyword, at, rowCells, width, map};
    if (!fault) FailWith(found);
    *fault = found;
    return -1;
  };
  int32_t end = FindPattern(EndKeyword, sizeof EndKeyword, text, textLength, keyword);
  if (end < 0) {
    if (fault) refuse(Object2DFault::Kind::NoEnd, keyword);
    return -1;
  }
  std::span<const uint8_t> all(text, static_cast<size_t>(textLength));

  if (ReadCharDefinitions(all, keyword, map) == 0) {
    return refuse(Object2DFault::Kind::NoDefinitions, keyword);
  }

  // The drawing runs from the line after "start2d" up to and including the last line break
  // before "end2d".
  int32_t first = keyword + static_cast<int32_t>(sizeof StartKeyword);
  while (first < textLength && !IsLineBreak(text[first])) ++first;
  ++first;
  int32_t last = end - 1;
  while (last >= 0 && !IsLineBreak(text[last])) --last;

  Object2DHeight = 0;
  int32_t rowCells = 0;
  int32_t nextCell = 0;
  bool widthKnown = false;
  bool startsRow = true;
  for (int32_t p = first; p <= last; ++p) {
    uint8_t byte = text[p];
    if (map.defined[byte]) {
      if (nextCell < MaxObjectCells) {
        cells[nextCell] = map.value[byte];
        if (cellChars) cellChars[nextCell] = byte;
      }
      ++nextCell;
      if (startsRow) {
        if (++Object2DHeight > MaxObjectSize) return refuse(Object2DFault::Kind::TooTall, p);
        rowCells = 1;
      } else {
        ++rowCells;
      }
      startsRow = false;
    } else if (IsLineBreak(byte)) {
      if (rowCells == 0) {
        startsRow = true;
        continue;
      }
      if (!widthKnown) {
        // Checked before it is kept: a later drawing without rows keeps the width, and one
        // read in the same process (the fuzz harnesses read many) must find a sound one.
        if (rowCells > MaxObjectSize) {
          return refuse(Object2DFault::Kind::TooWide, p, rowCells);
        }
        Object2DWidth = rowCells;
        widthKnown = true;
      } else if (rowCells != Object2DWidth) {
        return refuse(Object2DFault::Kind::UnequalWidth, p, rowCells, Object2DWidth);
      }
      rowCells = 0;
      startsRow = true;
    }
  }
  if (definitions) *definitions = map;
  return end;
}

int32_t ReadDrawingOrFail(const InputText& text, Object2DCells cells, uint8_t* cellChars,
                          CharMap* definitions) {
  const int32_t end =
      ReadNextObject2D(text.bytes.data(), text.length, 0, cells, cellChars, definitions);
  if (end < 0) Fail("no start2d / end2d tags in file\n");
  return end;
}
