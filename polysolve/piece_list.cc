#include "polysolve/piece_list.h"

#include <string_view>
#include <utility>

#include "polysolve/puzzle.h"

namespace polysolve {

namespace {

// The named shapes, drawn with '#', and the name of the mirror image where it differs.
struct NamedShape {
  std::string_view drawing, name, mirrorName;
};
constexpr NamedShape NamedShapes[] = {
    {"#", "monomino", ""},
    {"##", "domino", ""},
    {"###", "I tromino", ""},
    {"##/#.", "L tromino", ""},
    {"####", "I tetromino", ""},
    {"##/##", "O tetromino", ""},
    {"###/.#.", "T tetromino", ""},
    {".##/##.", "S tetromino", "Z tetromino"},
    {"###/#..", "L tetromino", "J tetromino"},
    {".##/##./.#.", "F pentomino", "F' pentomino"},
    {"#####", "I pentomino", ""},
    {"####/#...", "L pentomino", "L' pentomino"},
    {"##../.###", "N pentomino", "N' pentomino"},
    {"##/##/#.", "P pentomino", "P' pentomino"},
    {"###/.#./.#.", "T pentomino", ""},
    {"#.#/###", "U pentomino", ""},
    {"#../#../###", "V pentomino", ""},
    {"#../##./.##", "W pentomino", ""},
    {".#./###/.#.", "X pentomino", ""},
    {"####/.#..", "Y pentomino", "Y' pentomino"},
    {"##./.#./.##", "Z pentomino", "Z' pentomino"},
};

Shape ShapeOf(std::string_view drawing) {
  std::vector<pieces::DrawingCell> cells;
  int32_t row = 0, column = 0;
  for (char c : drawing) {
    if (c == '/') {
      ++row;
      column = 0;
      continue;
    }
    if (c == '#') cells.push_back({row, column});
    ++column;
  }
  return Normalized(std::move(cells));
}

}  // namespace

std::string ShapeName(const Shape& shape, bool oneSided) {
  const Shape form = CanonicalForm(shape, oneSided);
  for (const NamedShape& named : NamedShapes) {
    const Shape drawn = ShapeOf(named.drawing);
    if (drawn.size() != shape.size()) continue;
    if (CanonicalForm(drawn, oneSided) == form) return std::string(named.name);
    // One-sided, a mirror image is not the shape itself; its name is the mirror name, which
    // the shapes that are their own mirror images do without.
    if (oneSided && CanonicalForm(Transformed(drawn, 4), true) == form) {
      return std::string(named.mirrorName.empty() ? named.name : named.mirrorName);
    }
  }
  return "";
}

std::vector<ListedPiece> ListPieces(const pieces::DrawnPieces& drawn, bool oneSided) {
  std::vector<std::vector<pieces::DrawingCell>> cells;
  for (const pieces::Piece& piece : drawn.pieces) cells.push_back(piece.cells);
  const Puzzle puzzle = MakePuzzle(cells, {}, oneSided);
  std::vector<ListedPiece> listed(drawn.pieces.size());
  for (size_t t = 0; t < puzzle.types.size(); ++t) {
    const PieceType& type = puzzle.types[t];
    const std::string name = ShapeName(type.shape, oneSided);
    for (int32_t i : type.pieces) {
      listed[i] = {drawn.Character(i),
                   drawn.pieces[i].value,
                   static_cast<int32_t>(type.shape.size()),
                   name,
                   static_cast<int32_t>(t),
                   static_cast<int32_t>(type.pieces.size())};
    }
  }
  return listed;
}

}  // namespace polysolve
