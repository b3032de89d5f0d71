#include "polysolve/solution_drawing.h"

#include <set>

#include <gtest/gtest.h>

#include "pieces/piece_scan.h"
#include "pieces/polycube_drawing.h"
#include "testsupport/brute_cubes.h"
#include "testsupport/test_puzzles.h"
#include "textscan/object2d.h"

namespace polysolve {

namespace brute = testsupport::brute;
using pieces::DrawingCell;
using pieces::FindPieces;
using pieces::Piece;
using testsupport::DrawingText;
using testsupport::InputFile;
using testsupport::PuzzleOf;
using testsupport::Solved;
using testsupport::SolvedPuzzle;
using testsupport::TextOf;

namespace {

// A printed solution read back by the drawing reader and the piece scan, as piecegen reads
// it: its pieces' cells and the characters they are drawn in.
struct ReadBack {
  std::vector<std::vector<DrawingCell>> pieces;
  std::vector<char> characters;
};

ReadBack Read(const std::string& block) {
  // Static arrays stay off the stack, but all calls share them, so the results are copied out
  // before returning.
  static int8_t cells[MaxObjectCells];
  static uint8_t characters[MaxObjectCells];
  ReadDrawingOrFail(TextOf(block), cells, characters);
  ReadBack read;
  int32_t width = Object2DWidth;
  for (const Piece& piece : FindPieces(cells, width, Object2DHeight, 1.0)) {
    std::vector<DrawingCell> found;
    for (const DrawingCell& cell : piece.cells) found.push_back({cell.row, cell.column});
    read.pieces.push_back(found);
    // The character under a piece's first cell stands for the whole piece, since a block draws
    // each piece in a single character.
    read.characters.push_back(
        static_cast<char>(characters[piece.cells[0].row * width + piece.cells[0].column]));
  }
  return read;
}

// Every kept solution, printed and read back, is a tiling of the region by the puzzle's
// pieces, each used once; the solutions are distinct under the region's symmetries.
void CheckPrinted(const SolvedPuzzle& solved, size_t expected) {
  const Puzzle& puzzle = solved.input.puzzle;
  ASSERT_EQ(solved.kept.size(), expected);
  std::vector<Shape> wanted;
  for (const auto& piece : solved.input.pieces)
    wanted.push_back(CanonicalForm(Normalized(piece), puzzle.oneSided));
  // Sorted for two uses: the comparison with the shapes read back ignores the order of pieces, and
  // the binary search further down needs sorted input.
  std::sort(wanted.begin(), wanted.end());
  Shape region = Normalized(puzzle.region);
  std::set<std::vector<std::pair<int, brute::Cells>>> classes;
  for (const auto& rows : solved.kept) {
    std::string block = SolutionDrawing(puzzle, solved.matrix, rows, solved.input.style);
    ReadBack read = Read(block);
    std::vector<Shape> shapes;
    std::vector<DrawingCell> covered;
    for (const auto& piece : read.pieces) {
      shapes.push_back(CanonicalForm(Normalized(piece), puzzle.oneSided));
      covered.insert(covered.end(), piece.begin(), piece.end());
    }
    std::sort(shapes.begin(), shapes.end());
    // Fails if two touching pieces were read as one, or if a piece was lost or changed its shape.
    ASSERT_EQ(shapes, wanted) << block;
    std::sort(covered.begin(), covered.end());
    // In a sorted list a cell covered twice would stand next to itself.
    ASSERT_EQ(std::adjacent_find(covered.begin(), covered.end()), covered.end()) << block;
    // Both sides are moved to the corner, because the block starts at the bounding box and not at
    // the region's own coordinates.
    ASSERT_EQ(Normalized(covered), region) << block;

    // Its class: the smallest image under the region's symmetries, pieces named by shape.
    std::vector<std::pair<int, brute::Cells>> smallest;
    // One-sided puzzles try the 4 turns only, others all 8 transforms, matching the symmetries
    // under which solutions count as the same.
    for (int mirror = 0; mirror < (puzzle.oneSided ? 1 : 2); ++mirror) {
      for (int t = 0; t < 4; ++t) {
        brute::Cells all;
        for (const DrawingCell& cell : covered) all.push_back({cell.row, cell.column});
        // A transform that changes the region's outline is no symmetry of it and gives no image to
        // compare.
        if (brute::Corner(brute::Turned(all, t, mirror)) != brute::Corner(all)) continue;
        brute::Cells turnedAll = brute::Turned(all, t, mirror);
        // The shift is taken over the whole tiling, not piece by piece, so the pieces keep their
        // places relative to each other.
        int tr = 1 << 20, tc = 1 << 20;
        for (auto [r, c] : turnedAll) tr = std::min(tr, r), tc = std::min(tc, c);
        std::vector<std::pair<int, brute::Cells>> image;
        for (size_t p = 0; p < read.pieces.size(); ++p) {
          brute::Cells cells;
          for (const DrawingCell& cell : read.pieces[p]) {
            auto one = brute::Turned({{cell.row, cell.column}}, t, mirror)[0];
            cells.push_back({one.first - tr, one.second - tc});
          }
          std::sort(cells.begin(), cells.end());
          // The first position of the shape in the sorted list serves as its name, so identical
          // pieces share a number and swapping them makes no new class.
          int shape = static_cast<int>(
              std::lower_bound(wanted.begin(), wanted.end(),
                               CanonicalForm(Normalized(read.pieces[p]), puzzle.oneSided)) -
              wanted.begin());
          image.push_back({shape, cells});
        }
        // Sorting removes the order in which the scan found the pieces, which differs between
        // images.
        std::sort(image.begin(), image.end());
        if (smallest.empty() || image < smallest) smallest = image;
      }
    }
    // The insertion reports false when an earlier solution already had this smallest image.
    EXPECT_TRUE(classes.insert(smallest).second) << "printed twice:\n" << block;
  }
}

TEST(SolutionDrawing, PentominoRectangleInItsOwnCharacters) {
  SolvedPuzzle solved = Solved(PuzzleOf(InputFile("pentominoes.txt")), 4, 200);
  CheckPrinted(solved, 200);
  std::string block =
      SolutionDrawing(solved.input.puzzle, solved.matrix, solved.kept[0], solved.input.style);
  // The file's own line of definitions, nothing added, each piece in its letter.
  EXPECT_EQ(block.substr(0, block.find('\n')),
            "start2d V=1 Z=2 L=3 U=4 I=5 W=6 X=7 Y=8 F=9 P=10 N=11 T=12");
  ReadBack read = Read(block);
  std::string letters(read.characters.begin(), read.characters.end());
  std::sort(letters.begin(), letters.end());
  // All twelve letters appear once each, so no piece took a character other than its own.
  EXPECT_EQ(letters, "FILNPTUVWXYZ");
}

TEST(SolutionDrawing, EveryPrintedSolutionReadsBack) {
  struct Case {
    const char* what;
    std::string pieces, region;
    bool oneSided;
    size_t solutions;
  };
  // The piece cells add up to the region in each case: six dominoes fill the 3 by 4 rectangle,
  // five tetrominoes the 4 by 5 one, and 3 + 4 cells the region in two parts.
  std::vector<Case> cases = {
      {"a hole, and the file defines no empty square", InputFile("pentominoes.txt"),
       InputFile("square_8x8_hole.txt"), false, 65},
      {"identical pieces in one character, side by side",
       "start2d #=1 .=0\n#.#.#.#.#.#\n#.#.#.#.#.#\nend2d\n", DrawingText({"####", "####", "####"}),
       false, 5},
      {"one-sided tetrominoes",
       DrawingText(
           {"aaa.bbb.cc..dd.e", "a.....b.cc.dd..e", "...............e", "...............e"}),
       DrawingText({"#####", "#####", "#####", "#####"}), true, 2},
      {"a region in two parts, a row apart", DrawingText({"aaa.bbbb"}),
       "start2d x=1 -=0\nxxx-\n----\nxxxx\nend2d\n", false, 1},
  };
  // Every printable byte but '=' defined: no character is left to define, and touching
  // pieces of one value take the file's own characters of other values.
  std::string crowded = "start2d";
  for (int byte = '!', value = 2; byte <= '~'; ++byte) {
    if (byte == '=') continue;
    // '#' gets 1, the value of every domino, and '.' gets 0. The other 91 bytes get different
    // values from 2 to 92, so a domino that touches another has plenty to borrow.
    crowded += " " + std::string(1, static_cast<char>(byte)) + "=" +
               std::to_string(byte == '#'   ? 1
                              : byte == '.' ? 0
                                            : value++);
  }
  crowded += "\n#.#.#.#.#.#\n#.#.#.#.#.#\nend2d\n";
  cases.push_back({"a file that defines every character", crowded,
                   DrawingText({"####", "####", "####"}), false, 5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolvedPuzzle solved = Solved(PuzzleOf(c.pieces, c.region, c.oneSided), 2, 20);
    for (const auto& rows : solved.kept) {
      std::string block =
          SolutionDrawing(solved.input.puzzle, solved.matrix, rows, solved.input.style);
      ASSERT_FALSE(block.empty());
      // A '\0' in the text would be the mark of a failed character search that slipped through
      // into the drawing.
      EXPECT_EQ(block.find('\0'), std::string::npos) << block;
    }
    // At most 20 solutions are kept, so the case with 65 is checked on 20 of them.
    CheckPrinted(solved, std::min<size_t>(c.solutions, 20));
  }
}

// Pieces of one value that touch get characters and values of their own; the empty square
// gets '.' when the file has no character for it.
TEST(SolutionDrawing, OwnDefinitionsWhereNeeded) {
  SolvedPuzzle dominoes =
      Solved(PuzzleOf("start2d #=1 .=0\n#.#\n#.#\nend2d\n", DrawingText({"##", "##"})), 1, 1);
  std::string block = SolutionDrawing(dominoes.input.puzzle, dominoes.matrix, dominoes.kept[0],
                                      dominoes.input.style);
  // Both dominoes are '#' with value 1 and touch, so the second takes the free 'A' and the lowest
  // unused value, 2.
  EXPECT_EQ(block, "start2d #=1 .=0 A=2\n##\nAA\nend2d\n");
  SolvedPuzzle holed =
      Solved(PuzzleOf("start2d a=1 b=2\na\nb\nend2d\n", "start2d #=1 _=0\n#_#\nend2d\n"), 1, 1);
  block = SolutionDrawing(holed.input.puzzle, holed.matrix, holed.kept[0], holed.input.style);
  // The region's middle square is empty and the pieces' file defines only 1 and 2, so '.=0' is
  // added; the region file's own '_' plays no part.
  EXPECT_EQ(block, "start2d a=1 b=2 .=0\na.b\nend2d\n");
}

// Solutions of pieces of cubes print as drawings of cubes. Each block, read back, is a puzzle
// of the same pieces filling the same region; the file written of it (the input's text
// around the block) reads as polymesh reads its sets; and the solutions are distinct under
// the region's symmetries. Pieces of one value that touch across layers get characters of
// their own.
TEST(SolutionDrawing, SolutionsOfCubesReadBack) {
  struct Case {
    const char* what;
    std::string pieces, region;
    size_t solutions;
  } cases[] = {
      {"the Soma cube", InputFile("cubes_soma.txt"), "", 20},
      {"the tetracubes in a box stood up, of other layers than the file's",
       InputFile("cubes_tetracubes.txt"),
       "PolycubeLayers=4\n" +
           [] {
             std::string layers;
             for (int l = 0; l < 4; ++l) layers += "start2d #=1\n####\n####\nend2d\n";
             return layers;
           }(),
       20},
  };
  using testsupport::cubes::Body;
  auto bodyOf = [](const std::vector<DrawingCell>& cells) {
    Body body;
    for (const DrawingCell& cell : cells) body.push_back({cell.column, cell.row, cell.layer});
    std::sort(body.begin(), body.end());
    return body;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolvedPuzzle solved = Solved(PuzzleOf(c.pieces, c.region), 2, 20);
    const Puzzle& puzzle = solved.input.puzzle;
    ASSERT_EQ(solved.kept.size(), c.solutions);
    std::vector<Shape> wanted;
    for (const auto& piece : solved.input.pieces) {
      wanted.push_back(CanonicalForm(Normalized(piece), true, Grid::Cubic));
    }
    std::sort(wanted.begin(), wanted.end());
    const Body region = testsupport::cubes::Moved(bodyOf(puzzle.region));
    const auto group = testsupport::cubes::Symmetries(true);
    std::set<std::set<Body>> classes;
    for (const auto& rows : solved.kept) {
      const std::string block = SolutionDrawing(puzzle, solved.matrix, rows, solved.input.style);
      PuzzleInput back = PuzzleOf(block);
      ASSERT_EQ(back.puzzle.grid, Grid::Cubic) << block;
      std::vector<Shape> shapes;
      for (const auto& piece : back.pieces) {
        shapes.push_back(CanonicalForm(Normalized(piece), true, Grid::Cubic));
      }
      std::sort(shapes.begin(), shapes.end());
      ASSERT_EQ(shapes, wanted) << block;
      ASSERT_EQ(testsupport::cubes::Moved(bodyOf(back.puzzle.region)), region) << block;
      const pieces::PolycubeSet set =
          pieces::ReadPolycubeSet(TextOf(SolutionFileText(solved.input, block)));
      EXPECT_EQ(set.drawing.pieces.size(), wanted.size()) << block;
      EXPECT_EQ(set.PolyminoSquareSize, 15);
      int top = 0;
      for (const auto& p : region) top = std::max(top, p[2]);
      EXPECT_EQ(set.drawing.Height(), top + 1);
      // Its class: the smallest image of its pieces under the symmetries that keep the
      // region (the Soma cube's pieces are their own mirror image as a set).
      std::set<Body> smallest;
      for (const auto& m : group) {
        if (testsupport::cubes::Moved(testsupport::cubes::Applied(m, region)) != region) continue;
        std::vector<DrawingCell> all;
        for (const auto& piece : back.pieces) all.insert(all.end(), piece.begin(), piece.end());
        const Body turnedAll = testsupport::cubes::Applied(m, bodyOf(all));
        std::array<int, 3> low = turnedAll[0];
        for (const auto& p : turnedAll) {
          for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], p[a]);
        }
        std::set<Body> image;
        for (const auto& piece : back.pieces) {
          Body body = testsupport::cubes::Applied(m, bodyOf(piece));
          for (auto& p : body) {
            for (int a = 0; a < 3; ++a) p[a] -= low[a];
          }
          std::sort(body.begin(), body.end());
          image.insert(body);
        }
        if (smallest.empty() || image < smallest) smallest = image;
      }
      classes.insert(smallest);
    }
    EXPECT_EQ(classes.size(), solved.kept.size());
  }
  // Two bars of one value, one on the other: the upper one gets a character of its own.
  SolvedPuzzle bars = Solved(PuzzleOf("PolycubeLayers=1\nstart2d #=1 .=0\n###.###\nend2d\n",
                                      "PolycubeLayers=2\nstart2d #=1\n###\nend2d\n"
                                      "start2d #=1\n###\nend2d\n"),
                             1, 1);
  ASSERT_EQ(bars.kept.size(), 1u);
  EXPECT_EQ(SolutionDrawing(bars.input.puzzle, bars.matrix, bars.kept[0], bars.input.style),
            "PolycubeLayers=2\nstart2d #=1 .=0 A=2\n###\nend2d\nstart2d #=1 .=0 A=2\nAAA\nend2d\n");
}

}  // namespace

}  // namespace polysolve
