/*
 * Draws a solution as text: definition lines, rows of characters and an end2d line for each layer.
 * SolutionGridOf first lays the chosen matrix rows out on the region's bounding box as piece
 * numbers, with -1 where no piece lies. GridDrawing then picks a character for each piece, keeping
 * the piece's own unless a touching piece drawn earlier has the same value. New characters are
 * gathered as extra definitions, which must be complete before any text is written because every
 * layer repeats them. An empty string means that no suitable character was left.
 */
#include "polysolve/solution_drawing.h"

#include <algorithm>
#include <map>
#include <string>

namespace polysolve {

using pieces::DrawingCell;

namespace {

// Bytes for characters of a solution's own: none of them can make up the keyword "end2d"
// with others, and none is special on the line of definitions.
constexpr std::string_view SpareCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcfghijklmopqrstuvwxyz013456789#@*+%&$~?!()[]{}<>^_|:;,/";

bool IsPrintable(int byte) { return byte > ' ' && byte < 127; }

// When no character is left to define: one of the file's own characters for the piece, with a
// value that none of the pieces it touches has (those before it as they are drawn, those after
// it with their own values). False when there is none.
bool ReuseCharacter(const DrawingStyle& style, const std::vector<int32_t>& touching, size_t piece,
                    const std::vector<int>& value, char& character, int& newValue) {
  // Value 0 is passed over because it marks an empty cell. Looking at later neighbours too
  // matters: they keep their own values when their turn comes unless an earlier neighbour clashes,
  // so this choice must not cause such a clash.
  for (int byte = 0; byte < 256; ++byte) {
    int v = style.definitions.value[byte];
    if (!IsPrintable(byte) || !style.definitions.defined[byte] || v == 0) continue;
    bool apart = std::none_of(touching.begin(), touching.end(), [&](int32_t other) {
      size_t o = static_cast<size_t>(other);
      int theirs = o < piece ? value[o] : style.definitions.value[style.pieceCharacter[o]];
      return theirs == v;
    });
    if (apart) {
      character = static_cast<char>(byte);
      newValue = v;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string SolutionDrawing(const Puzzle& puzzle, const CoverMatrix& matrix,
                            std::span<const int32_t> rows, const DrawingStyle& style) {
  return GridDrawing(SolutionGridOf(puzzle, matrix, rows), style);
}

std::string GridDrawing(const SolutionGrid& solution, const DrawingStyle& style) {
  const int32_t height = solution.height, width = solution.width, layers = solution.layers;
  const std::vector<int32_t>& grid = solution.pieces;
  const size_t layerCells = static_cast<size_t>(height) * width;

  // Characters for the solution's own definitions, and values no piece has.
  std::string extra;
  // Starts as the characters the file defines and grows with each call of define, so one character
  // is not defined twice.
  std::vector<bool> taken(256, false);
  for (int byte = 0; byte < 256; ++byte) taken[byte] = style.definitions.defined[byte];
  std::vector<bool> valueTaken(256, false);
  valueTaken[0] = true;
  // Values are marked by their low byte, so -1 marks entry 255. spareValue undoes this: a free
  // entry 200 is returned as 200 - 256 = -56.
  for (uint8_t c : style.pieceCharacter)
    valueTaken[static_cast<uint8_t>(style.definitions.value[c])] = true;
  auto spareCharacter = [&](char preferred) {
    if (!taken[static_cast<uint8_t>(preferred)]) return preferred;
    for (char c : SpareCharacters) {
      if (!taken[static_cast<uint8_t>(c)]) return c;
    }
    return '\0';  // the file defines them all
  };
  auto spareValue = [&] {
    for (int v = 1; v < 256; ++v) {
      if (!valueTaken[v]) {
        valueTaken[v] = true;
        return v < 128 ? v : v - 256;
      }
    }
    return 1;  // not reached: at most 64 pieces
  };
  auto define = [&](char c, int value) {
    taken[static_cast<uint8_t>(c)] = true;
    extra += ' ';
    extra += c;
    extra += '=';
    extra += std::to_string(value);
  };

  size_t pieces = style.pieceCharacter.size();
  std::vector<char> character(pieces);
  std::vector<int> value(pieces);
  std::vector<std::vector<int32_t>> touching(pieces);
  // Cells run by column, then row, then layer. With width 4 and height 3, i = 17 is column 1, row
  // 17 / 4 % 3 = 1 and layer 17 / 12 = 1.
  for (size_t i = 0; i < grid.size(); ++i) {
    int32_t here = grid[i];
    if (here < 0) continue;
    const int32_t c = static_cast<int32_t>(i % width), r = static_cast<int32_t>(i / width % height);
    const int32_t l = static_cast<int32_t>(i / layerCells);
    int32_t right_ = c + 1 < width ? grid[i + 1] : -1;
    int32_t below = r + 1 < height ? grid[i + width] : -1;
    int32_t above = l + 1 < layers ? grid[i + layerCells] : -1;
    // Looking in three directions meets each pair of adjacent cells once, and the pair is noted
    // for both pieces. A piece may be listed several times, which does not affect the comparisons
    // that use the list.
    for (int32_t other : {right_, below, above}) {
      if (other >= 0 && other != here) {
        touching[here].push_back(other);
        touching[other].push_back(here);
      }
    }
  }
  for (size_t piece = 0; piece < pieces; ++piece) {
    uint8_t own = style.pieceCharacter[piece];
    character[piece] = static_cast<char>(own);
    value[piece] = style.definitions.value[own];
    for (int32_t other : touching[piece]) {
      // Of two touching pieces with equal values the later one changes. Pieces further on have no
      // entry in value yet, so they must be left out of the comparison.
      if (static_cast<size_t>(other) < piece && value[other] == value[piece]) {
        character[piece] = spareCharacter('A');
        if (character[piece] != '\0') {
          value[piece] = spareValue();
          define(character[piece], value[piece]);
        } else if (!ReuseCharacter(style, touching[piece], piece, value, character[piece],
                                   value[piece])) {
          return "";
        }
        // One change is enough: a spare value belongs to no other piece, and ReuseCharacter has
        // compared its value with all the neighbours.
        break;
      }
    }
  }

  char empty = '\0';
  // A box filled completely needs no empty character, so nothing is defined for it. Otherwise a
  // character already defined as 0 is preferred, '.' first, and a new definition is the last
  // resort.
  if (std::find(grid.begin(), grid.end(), -1) != grid.end()) {
    if (style.definitions.defined[uint8_t{'.'}] && style.definitions.value[uint8_t{'.'}] == 0)
      empty = '.';
    for (int byte = 0; byte < 256 && empty == '\0'; ++byte) {
      if (IsPrintable(byte) && style.definitions.defined[byte] &&
          style.definitions.value[byte] == 0) {
        empty = static_cast<char>(byte);
      }
    }
    if (empty == '\0') {
      empty = spareCharacter('.');
      if (empty == '\0') return "";
      define(empty, 0);
    }
  }

  std::string text = solution.cubes ? "PolycubeLayers=" + std::to_string(layers) + "\n" : "";
  for (size_t i = 0; i < grid.size(); ++i) {
    // With width 3 and height 2 a layer has 6 cells: definitions come before cells 0 and 6, line
    // breaks after cells 2 and 5, and end2d after cell 5.
    if (i % layerCells == 0) text += style.definitionLine + extra + "\n";
    text += grid[i] < 0 ? empty : character[grid[i]];
    if (i % width == static_cast<size_t>(width) - 1) text += '\n';
    if (i % layerCells == layerCells - 1) text += "end2d\n";
  }
  return text;
}

SolutionGrid SolutionGridOf(const Puzzle& puzzle, const CoverMatrix& matrix,
                            std::span<const int32_t> rows) {
  // Which piece of the drawing lies on each cell.
  std::vector<std::vector<int32_t>> rowsOfType(puzzle.types.size());
  // A row tells its type but not which copy of the piece it places, so rows are grouped here and
  // the copies handed out below.
  for (int32_t row : rows) rowsOfType[matrix.type[row]].push_back(row);
  std::vector<int32_t> pieceOn(matrix.cellCount, -1);
  for (size_t t = 0; t < rowsOfType.size(); ++t) {
    // Sorting by matrix.First makes the numbering of the copies follow their place in the matrix
    // instead of the order in which rows lists them.
    std::sort(rowsOfType[t].begin(), rowsOfType[t].end(),
              [&](int32_t a, int32_t b) { return matrix.First(a) < matrix.First(b); });
    for (size_t copy = 0; copy < rowsOfType[t].size(); ++copy) {
      int32_t row = rowsOfType[t][copy];
      // The cells of a row lie from begin[row] up to but not including begin[row + 1], so begin
      // needs an entry past the last row.
      for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k) {
        pieceOn[matrix.cells[k]] = puzzle.types[t].pieces[copy];
      }
    }
  }

  const auto [low, high] = BoxOf(puzzle.region);
  SolutionGrid solution;
  // Both corners belong to the box, hence the + 1: columns 2 to 5 give width 4.
  const int32_t height = solution.height = high.row - low.row + 1;
  const int32_t width = solution.width = high.column - low.column + 1;
  solution.layers = high.layer - low.layer + 1;
  solution.cubes = puzzle.grid == Grid::Cubic;
  std::vector<int32_t>& grid = solution.pieces;
  // Cells of the box outside the region keep this -1 and are drawn like uncovered cells of the
  // region.
  grid.assign(static_cast<size_t>(height) * width * solution.layers, -1);
  // Cell i of the matrix must be puzzle.region[i]; the two share one order.
  for (int32_t i = 0; i < matrix.cellCount; ++i) {
    const DrawingCell& cell = puzzle.region[i];
    // The sum is unsigned, so a negative row or column wraps, and subtracting the low corner
    // brings it back to the right index.
    grid[(static_cast<size_t>(cell.layer - low.layer) * height + cell.row - low.row) * width +
         cell.column - low.column] = pieceOn[i];
  }
  return solution;
}

}  // namespace polysolve
