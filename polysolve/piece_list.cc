/*
 * Turns parsed pieces into a listing with names and shape groups. Both public list functions
 * collect the cells of each piece, and its character and value, into two parallel vectors and pass
 * them to ListedTypes. That lets MakePuzzle do the grouping, so the list agrees with the solver,
 * and writes the results back by piece index. Names come from comparing canonical forms with a
 * small table of drawings.
 */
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
// Rows are separated by '/'. An empty mirror name marks a shape that is its own mirror image, so a
// chiral shape needs one entry, not two.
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
      // Each row counts its columns from 0 again, so ".##/##." gives (0,1), (0,2), (1,0) and
      // (1,1).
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
    // Shapes of different sizes cannot match, so the costlier canonical forms are skipped.
    if (drawn.size() != shape.size()) continue;
    if (CanonicalForm(drawn, oneSided) == form) return std::string(named.name);
    // One-sided, a mirror image is not the shape itself; its name is the mirror name, which
    // the shapes that are their own mirror images do without.
    if (oneSided && CanonicalForm(Transformed(drawn, 4), true) == form) {
      return std::string(named.mirrorName.empty() ? named.name : named.mirrorName);
    }
  }
  // Reached by shapes larger than the table's five cells, and by smaller ones that match no
  // drawing, such as cells that do not join.
  return "";
}

namespace {

// The pieces, each with its character and value, listed by the types that MakePuzzle groups
// them into on grid; shapes of cubes go without names.
std::vector<ListedPiece> ListedTypes(const std::vector<std::vector<pieces::DrawingCell>>& cells,
                                     const std::vector<std::pair<uint8_t, int8_t>>& drawnAs,
                                     bool oneSided, Grid grid) {
  // Grouping needs no region, so an empty one is passed.
  const Puzzle puzzle = MakePuzzle(cells, {}, oneSided, grid);
  std::vector<ListedPiece> listed(cells.size());
  for (size_t t = 0; t < puzzle.types.size(); ++t) {
    const PieceType& type = puzzle.types[t];
    const std::string name = grid == Grid::Square ? ShapeName(type.shape, oneSided) : "";
    // The loop runs by type, but each index belongs to exactly one type, so each slot is filled
    // once and the drawing's order survives. If pieces 0 and 2 share a type, slots 0 and 2 both
    // get a count of 2.
    for (int32_t i : type.pieces) {
      listed[i] = {drawnAs[i].first,
                   drawnAs[i].second,
                   static_cast<int32_t>(type.shape.size()),
                   name,
                   static_cast<int32_t>(t),
                   static_cast<int32_t>(type.pieces.size())};
    }
  }
  return listed;
}

}  // namespace

std::vector<ListedPiece> ListPieces(const pieces::DrawnPieces& drawn, bool oneSided) {
  std::vector<std::vector<pieces::DrawingCell>> cells;
  std::vector<std::pair<uint8_t, int8_t>> drawnAs;
  for (size_t i = 0; i < drawn.pieces.size(); ++i) {
    cells.push_back(drawn.pieces[i].cells);
    // Must stay in step with cells, since ListedTypes reads both with one index.
    drawnAs.emplace_back(drawn.Character(i), drawn.pieces[i].value);
  }
  return ListedTypes(cells, drawnAs, oneSided, Grid::Square);
}

std::vector<ListedPiece> ListPolycubePieces(const pieces::PolycubeDrawing& drawing) {
  std::vector<std::vector<pieces::DrawingCell>> cells;
  std::vector<std::pair<uint8_t, int8_t>> drawnAs;
  for (const pieces::PolycubePiece& piece : drawing.pieces) {
    cells.push_back(pieces::CubeCells(drawing, piece.cubes));
    drawnAs.emplace_back(piece.character, piece.value);
  }
  return ListedTypes(cells, drawnAs, true, Grid::Cubic);
}

}  // namespace polysolve
