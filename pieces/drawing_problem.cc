#include "pieces/drawing_problem.h"

#include <algorithm>
#include <string>
#include <utility>

namespace pieces {

namespace {

bool IsLineBreak(uint8_t byte) { return byte == '\n' || byte == '\r'; }
bool IsContinuation(uint8_t byte) { return (byte & 0xc0) == 0x80; }

// The bytes after a line break at p: a CR LF is one break.
int32_t AfterBreak(std::span<const uint8_t> text, int32_t p) {
  if (text[p] == '\r' && p + 1 < static_cast<int32_t>(text.size()) && text[p + 1] == '\n') {
    return p + 2;
  }
  return p + 1;
}

// The lines of a drawing block, numbered from its start2d line (0).
class BlockLines {
 public:
  BlockLines(std::span<const uint8_t> text, int32_t keyword) : text_(text), start_(keyword) {}

  // Moves to the line that holds byte p (at or after the current line); its number.
  int32_t LineOf(int32_t p) {
    for (int32_t q = start_; q < p; ++q) {
      if (!IsLineBreak(text_[q])) continue;
      q = AfterBreak(text_, q) - 1;
      if (q >= p) break;
      start_ = q + 1;
      ++row_;
    }
    return row_;
  }
  int32_t Start() const { return start_; }
  int32_t End() const {
    int32_t p = start_;
    while (p < static_cast<int32_t>(text_.size()) && !IsLineBreak(text_[p])) ++p;
    return p;
  }
  // The column of byte p in the current line, in characters from 1.
  int32_t ColumnOf(int32_t p) const {
    int32_t column = 1;
    for (int32_t q = start_; q < p; ++q) column += IsContinuation(text_[q]) ? 0 : 1;
    return column;
  }

 private:
  std::span<const uint8_t> text_;
  int32_t start_;
  int32_t row_ = 0;
};

DrawingProblem ProblemAt(DrawingProblem::Kind kind, BlockLines& lines, int32_t at,
                         std::string message) {
  DrawingProblem problem{kind, 0, -1, -1, 0, std::move(message)};
  problem.row = lines.LineOf(at);
  problem.lineStart = lines.Start();
  problem.lineEnd = lines.End();
  problem.column = lines.ColumnOf(at);
  return problem;
}

// The byte of the cells-th cell on the line from start, or the line's end when it has fewer.
int32_t NthCell(std::span<const uint8_t> text, const CharMap& map, int32_t start, int32_t end,
                int32_t cells) {
  for (int32_t p = start; p < end; ++p) {
    if (map.defined[text[p]] && --cells == 0) return p;
  }
  return end;
}

// The first character from byte from up to byte to that the start2d line does not define, on a
// line with cells (lines without cells are free text), as a problem.
std::optional<DrawingProblem> UndefinedCharacter(std::span<const uint8_t> text, const CharMap& map,
                                                 int32_t keyword, int32_t from, int32_t to) {
  BlockLines lines(text, keyword);
  for (int32_t p = from; p < to;) {
    int32_t end = p;
    bool hasCell = false;
    while (end < to && !IsLineBreak(text[end])) hasCell |= map.defined[text[end++]];
    for (int32_t q = p; hasCell && q < end; ++q) {
      const uint8_t byte = text[q];
      if (map.defined[byte] || byte == ' ' || byte == '\t' || IsContinuation(byte)) continue;
      int32_t length = 1;
      while (q + length < end && IsContinuation(text[q + length])) ++length;
      const std::string character(text.begin() + q, text.begin() + q + length);
      return ProblemAt(DrawingProblem::Kind::Undefined, lines, q,
                       "'" + character + "' is not defined on the start2d line");
    }
    p = end < to ? AfterBreak(text, end) : end;
  }
  return std::nullopt;
}

// A row narrower or wider than those above it often holds a character that is not defined and
// so takes no cell: the first such on the row at fault, or else on the rows above it.
std::optional<DrawingProblem> UndefinedCharacter(std::span<const uint8_t> text,
                                                 const Object2DFault& fault, int32_t rowStart) {
  const CharMap& map = fault.definitions;
  const int32_t size = static_cast<int32_t>(text.size());
  const int32_t firstRow =
      std::min(map.lineEnd < size ? AfterBreak(text, map.lineEnd) : size, rowStart);
  if (auto found = UndefinedCharacter(text, map, fault.keyword, rowStart, fault.at)) return found;
  return UndefinedCharacter(text, map, fault.keyword, firstRow, rowStart);
}

std::string Cells(int32_t count) {
  return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

DrawingProblem ProblemOf(std::span<const uint8_t> text, const Object2DFault& fault) {
  using Kind = Object2DFault::Kind;
  using Problem = DrawingProblem::Kind;
  BlockLines lines(text, fault.keyword);
  switch (fault.kind) {
    case Kind::NoEnd:
      return ProblemAt(Problem::NoEnd, lines, fault.keyword, "The drawing has no end2d line");
    case Kind::NoDefinitions:
      return ProblemAt(Problem::NoDefinitions, lines, fault.keyword,
                       "The start2d line defines no character: write one as #=1");
    case Kind::TooTall: {
      DrawingProblem problem = ProblemAt(Problem::TooTall, lines, fault.at, "");
      problem.message = "Row " + std::to_string(problem.row) +
                        " is one too many: a drawing has at most " + std::to_string(MaxObjectSize) +
                        " rows";
      return problem;
    }
    default:
      break;
  }
  const CharMap& map = fault.definitions;
  const int32_t row = lines.LineOf(fault.at);
  if (auto undefined = UndefinedCharacter(text, fault, lines.Start())) return *undefined;
  const std::string rowCells = "Row " + std::to_string(row) + " has " + Cells(fault.cells);
  if (fault.kind == Kind::TooWide) {
    return ProblemAt(Problem::TooWide, lines,
                     NthCell(text, map, lines.Start(), fault.at, MaxObjectSize + 1),
                     rowCells + "; a drawing has at most " + Cells(MaxObjectSize) + " a row");
  }
  // Where the row runs past the others, its first cell too many; where it falls short, its end.
  const int32_t at = NthCell(text, map, lines.Start(), fault.at, fault.width + 1);
  const bool oneAbove = Object2DHeight == 2;
  return ProblemAt(Problem::UnequalWidth, lines, at,
                   rowCells + (oneAbove ? "; the row above has " : "; the rows above have ") +
                       std::to_string(fault.width));
}

}  // namespace

DesignReading ReadDesignDrawing(const InputText& text, int32_t start) {
  DesignReading reading;
  if (!IsText(text.View())) {
    reading.problem = DrawingProblem{DrawingProblem::Kind::NotText,    0, -1, -1, 0,
                                     "This file is not a text drawing"};
    return reading;
  }
  Object2DFault fault;
  reading.drawing = FindDrawnCells(text, &fault, start);
  if (fault.kind != Object2DFault::Kind::None) reading.problem = ProblemOf(text.View(), fault);
  return reading;
}

bool IsText(std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t lead = bytes[i];
    if (lead == 0) return false;
    size_t length = lead < 0x80                   ? 1
                    : lead >= 0xc2 && lead < 0xe0 ? 2
                    : lead >= 0xe0 && lead < 0xf0 ? 3
                    : lead >= 0xf0 && lead < 0xf5 ? 4
                                                  : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    uint32_t code = lead & (0xff >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
      if (!IsContinuation(bytes[i + k])) return false;
      code = code << 6 | (bytes[i + k] & 0x3f);
    }
    // Overlong forms, the surrogates and what lies past the last code point.
    constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Least[length] || (code >= 0xd800 && code < 0xe000) || code > 0x10ffff) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace pieces
