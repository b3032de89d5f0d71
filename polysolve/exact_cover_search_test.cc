#include "polysolve/exact_cover_search.h"

#include <random>

#include <gtest/gtest.h>

#include "testsupport/brute_cubes.h"
#include "testsupport/test_puzzles.h"

namespace polysolve {

namespace brute = testsupport::brute;
using testsupport::BruteCount;
using testsupport::BruteForce;
using testsupport::DrawingText;
using testsupport::InputFile;
using testsupport::PuzzleOf;
using testsupport::RectangleText;
using testsupport::Solved;
using testsupport::SolvedPuzzle;

namespace {

const std::string Pentominoes = InputFile("pentominoes.txt");
const std::string Tetrominoes = DrawingText(
    {"aaaa.bb.ccc", ".....bb..c.", "...........", ".dd..e.....", "dd...e.....", ".....ee...."});

// Count dominoes standing apart, all in one character.
std::string Dominoes(int count) {
  std::string row;
  for (int i = 0; i < count; ++i) row += i ? ".#" : "#";
  return "start2d #=1 .=0\n" + row + "\n" + row + "\nend2d\n";
}

// An L and a J tetromino (one shape turned over), the square, an S and the bar.
const std::string LJOSI =
    DrawingText({"aaa.bbb.cc..dd.e", "a.....b.cc.dd..e", "...............e", "...............e"});

// Counts that are known: the pentomino rectangles, the chessboard with a hole in the middle,
// the five tetrominoes in 4x5 (none: a chessboard colouring leaves the T with three cells of
// one colour), and a piece that is its own region.
TEST(ExactCoverSearch, KnownCounts) {
  struct Case {
    const char* what;
    std::string pieces, region;
    int64_t solutions, tilings;
    bool oneSided = false;
  } cases[] = {
      {"pentominoes 6x10", Pentominoes, "", 2339, 9356},
      {"pentominoes 5x12", Pentominoes, RectangleText(5, 12), 1010, 4040},
      {"pentominoes 4x15", Pentominoes, RectangleText(4, 15), 368, 1472},
      {"pentominoes 3x20", Pentominoes, RectangleText(3, 20), 2, 8},
      {"pentominoes 8x8 less its middle", Pentominoes, InputFile("square_8x8_hole.txt"), 65, 520},
      {"tetrominoes 4x5", Tetrominoes, RectangleText(4, 5), 0, 0},
      // The published counts of the one-sided pentominoes in 3x30 (46; 92 with rotations
      // alone) and of 16 L tetrominoes in 8x8, which have no piece of a shape of their own.
      {"one-sided pentominoes 3x30", InputFile("one_sided_pentominoes.txt"), RectangleText(3, 30),
       46, 184, true},
      {"sixteen L tetrominoes 8x8", InputFile("sixteen_l_tetrominoes.txt"),
       InputFile("square_8x8.txt"), 17898, 141970},
      {"one piece", DrawingText({"a.", "aa"}), "", 1, 1},
      // A board of two words; the brute-force counter agreed, in a run of 18 s.
      {"pentominoes, a bar and a domino in 22x3", InputFile("pentominoes_bar_domino.txt"),
       RectangleText(22, 3), 1334, 5336},
      // 6728 domino tilings of 6x6, the known number; the classes agree with brute force.
      {"eighteen dominoes 6x6", Dominoes(18), RectangleText(6, 6), 930, 6728},
      // Pieces of cubes: the Soma cube, the tetracubes in 2x4x4 (1390 under the box's
      // rotations alone, 695 with the mirrors that exchange the two screws) and the solid
      // pentominoes in 2x3x10.
      {"Soma cube", InputFile("cubes_soma.txt"), "", 240, 11520},
      {"tetracubes 2x4x4", InputFile("cubes_tetracubes.txt"), "", 695, 11120},
      {"solid pentominoes 2x3x10", InputFile("cubes_solid_pentominoes.txt"),
       InputFile("cubes_box_10x3x2.txt"), 12, 96},
      // Two words in space: the same box and a bar of 5 apart, which only an I fills, with a
      // second I; the bar leaves the region no symmetry, so each of the 96 tilings counts.
      {"solid pentominoes 2x3x10 and an I in a bar apart",
       InputFile("cubes_pentominoes_and_bar.txt"), InputFile("cubes_box_and_bar.txt"), 96, 96},
      // 64 single cells, the most pieces a puzzle may have, in a box of exactly one word.
      {"sixty-four single cells 8x8",
       DrawingText({"abababab", "babababa", "abababab", "babababa", "abababab", "babababa",
                    "abababab", "babababa"}),
       "", 1, 1},
  };
  for (const Case& c : cases) {
    SolvedPuzzle solved = Solved(PuzzleOf(c.pieces, c.region, c.oneSided), 8);
    EXPECT_EQ(solved.result.solutions, c.solutions) << c.what;
    EXPECT_EQ(solved.result.tilings, c.tilings) << c.what;
    EXPECT_EQ(solved.result.end, SolveEnd::Finished) << c.what;
  }
}

// Everything polysolve counts of a puzzle against the brute-force numbers: the count with
// solutions handed on and the count alone, the search with no symmetry broken, and the shares
// of the search, whose sums and lists must be the whole.
void ExpectBruteCounts(const PuzzleInput& input, const BruteCount& brute, const std::string& what) {
  SolvedPuzzle solved = Solved(input, 3, 1 << 20);
  EXPECT_EQ(solved.result.solutions, brute.distinct) << what;
  EXPECT_EQ(solved.result.tilings, brute.tilings) << what;
  EXPECT_GT(brute.distinct, 0) << what << ": a case that shows nothing";
  // The search alone, with no symmetry broken, finds every tiling once: the classes above
  // would hide a tiling it misses whenever it finds one of the tiling's images.
  ExactCoverSearch everyTiling(solved.input.puzzle, solved.matrix, SymmetryBreak{});
  std::atomic<bool> never{false};
  int64_t found = 0;
  everyTiling.Run({}, never, [&](std::span<const int32_t>) { ++found; });
  EXPECT_EQ(found, brute.tilings) << what;
  // Counting alone takes another way where no piece has a shape of its own (Burnside's
  // lemma over the tilings fixed by each symmetry): the same numbers.
  SolvedPuzzle counted = Solved(input, 3);
  EXPECT_EQ(counted.result.solutions, brute.distinct) << what << ", counted only";
  EXPECT_EQ(counted.result.tilings, brute.tilings) << what << ", counted only";
  // The shares of the search add up to the whole, and their solutions one after the other
  // are the whole list.
  for (int32_t count : {1, 2, 7, 64}) {
    int64_t solutions = 0, tilings = 0;
    std::vector<std::vector<int32_t>> kept;
    for (int32_t part = 1; part <= count; ++part) {
      SolveSettings settings;
      settings.part = part;
      settings.partCount = count;
      SolvedPuzzle share = Solved(input, 2, 1 << 20, nullptr, settings);
      EXPECT_EQ(share.result.end, SolveEnd::Finished);
      solutions += share.result.solutions;
      tilings += share.result.tilings;
      kept.insert(kept.end(), share.kept.begin(), share.kept.end());
    }
    EXPECT_EQ(solutions, brute.distinct) << what << " in " << count;
    EXPECT_EQ(tilings, brute.tilings) << what << " in " << count;
    EXPECT_EQ(kept, solved.kept) << what << " in " << count;
  }
}

// Puzzles small enough for the brute-force counter, chosen for what they exercise: identical
// pieces (with and without a piece of its own to place first), a first piece that is itself
// symmetric, pieces that may not be turned over (with mirror partners in equal and unequal
// numbers), a region with a hole, regions with only the half turn, with a mirror alone, and
// with no symmetry.
struct BruteCase {
  const char* what;
  std::string pieces, region;
  bool oneSided;
};

std::vector<BruteCase> BruteForceCases() {
  return {
      {"a region of two parts and two words: tetrominoes in 4x5, a bar in a strip of 50",
       DrawingText({"aaa.bbb.cc..dd.e", "a.....b.cc.dd..e", "...............e", "...............e",
                    "", std::string(50, 'f')}),
       DrawingText({"#####", "#####", "#####", "#####", "", std::string(50, '#')}), false},
      {"tetrominoes in 4x5 and a bar in a strip of 45: 65 cells, two words, not the box",
       DrawingText({"aaa.bbb.cc..dd.e", "a.....b.cc.dd..e", "...............e", "...............e",
                    "", std::string(45, 'f')}),
       DrawingText({"#####", "#####", "#####", "#####", "", std::string(45, '#')}), false},
      {"two squares 36 columns apart: one word, but not the box",
       DrawingText({"a..b..c.d", "aa.bb"}),
       DrawingText({"##" + std::string(36, '.') + "##", "##" + std::string(36, '.') + "##"}),
       false},
      {"bars along a strip of 65: one cell past a word",
       DrawingText({"aaaaaaaaaa.bbbbbbbbbbbbbbbbbbbb", "", "ccccccccccccccccccccccccccccccccccc"}),
       RectangleText(1, 65), false},
      {"bars along a strip of 70",
       DrawingText(
           {"aaaaaaaaaa.bbbbbbbbbbbbbbbbbbbb", "", "cccccccccccccccccccccccccccccccccccccccc"}),
       RectangleText(1, 70), false},
      {"a bar of 6 and twenty of 3 in 3x22: the pocket test on a board of two words",
       DrawingText(
           {"aaaaaa", "",
            "bbb.ccc.ddd.eee.fff.ggg.hhh.iii.jjj.kkk.lll.mmm.nnn.ooo.ppp.qqq.rrr.sss.ttt.uuu"}),
       RectangleText(3, 22), false},
      {"a domino and 21 bars of 3 in 5x13: a box of one cell past a word",
       DrawingText(
           {"aa", "",
            "bbb.ccc.ddd.eee.fff.ggg.hhh.iii.jjj.kkk.lll.mmm.nnn.ooo.ppp.qqq.rrr.sss.ttt.uuu."
            "vvv"}),
       RectangleText(5, 13), false},
      // Counted by Burnside's lemma, the tilings that a symmetry fixes are found orbit by
      // orbit: here an orbit of two bars meets a single bar left.
      {"two dominoes and two bars of 3 in 2x5: no piece of its own", DrawingText({"aa.bb.ccc.ddd"}),
       RectangleText(2, 5), false},
      {"six dominoes 3x4: no piece of its own", DrawingText({"a.b.c.d.e.f", "a.b.c.d.e.f"}),
       RectangleText(3, 4), false},
      {"eighteen dominoes 6x6", Dominoes(18), RectangleText(6, 6), false},
      {"four L trominoes 3x4", DrawingText({"a..b..c..d", "aa.bb.cc.dd"}), RectangleText(3, 4),
       false},
      {"a square and six dominoes 4x4: the first piece is symmetric",
       DrawingText({"aa.b.c.d.e.f.g", "aa.b.c.d.e.f.g"}), RectangleText(4, 4), false},
      {"a square, a bar and dominoes 4x4", DrawingText({"aa.b.c.d.e.ffff", "aa.b.c.d.e....."}),
       RectangleText(4, 4), false},
      {"L, J, O, S and I tetrominoes 4x5", LJOSI, RectangleText(4, 5), false},
      {"L, J, O, S and I tetrominoes 4x5, one-sided", LJOSI, RectangleText(4, 5), true},
      {"L trominoes one-sided 2x3", DrawingText({"a..bb", "aa..b"}), RectangleText(2, 3), true},
      {"one-sided L, J, S, Z, O and I in 4x6: mirrors exchange L with J and S with Z",
       DrawingText({"aaa.bbb.cc..dd..ee.f", "a.....b..cc..dd.ee.f", "...................f",
                    "...................f"}),
       RectangleText(4, 6), true},
      {"one-sided L, J, S, Z and two T in 3x8: no piece of its own that mirrors keep",
       DrawingText({"aaa.bbb.cc...dd.eee..fff", "a.....b..cc.dd...e....f."}), RectangleText(3, 8),
       true},
      {"one-sided two L and two J in 4x4: no piece of its own",
       DrawingText({"aaa.bbb.ccc.ddd", "a.....b.c.....d"}), RectangleText(4, 4), true},
      {"one-sided three L, one J and a bar in 4x5: mirror partners in unequal numbers",
       DrawingText({"a..b..c...d.e", "a..b..c...d.e", "aa.bb.cc.dd.e", "............e"}),
       RectangleText(4, 5), true},
      {"one-sided L, J, two S and one Z in 4x5: unequal partners beside equal ones",
       DrawingText({"a...b..cc..dd.ee", "a...b.cc..dd...ee", "aa.bb"}), RectangleText(4, 5), true},
      {"one-sided L, J and a bar in 3x4 less a corner, a mirror only",
       DrawingText({"aaa.bbb.ccc", "a.....b...."}), DrawingText({"###.", "####", "####"}), true},
      {"six tetrominoes in 5x5 less its middle",
       DrawingText({"aaaa.bb.cc...dd..e..f", ".....bb..cc.dd....e..f", "................ee..ff"}),
       DrawingText({"#####", "#####", "##.##", "#####", "#####"}), false},
      {"six trominoes around a hole",
       DrawingText({"a..b..c..d.e.f", "aa.bb.cc.dd.e.f", "............e.f"}),
       DrawingText({"#######", "##...##", "#######"}), false},
      {"half turn only, a symmetric first piece", DrawingText({"aaa.bbb.cc.ddd.eee", "a.....b.cc"}),
       DrawingText({"###...", "######", "######", "...###"}), false},
      {"a mirror only", DrawingText({"aaa.b...ccc..dd..e", "....bb...c..dd"}),
       DrawingText({"#....", "##...", "###..", "####.", "#####"}), false},
      {"no symmetry", DrawingText({"aaaa.bb.c..dd.e", ".....bb.c...dd.", "........cc"}),
       DrawingText({"#####", "#####", "####.", "###.."}), false},
  };
}

TEST(ExactCoverSearch, AgreesWithBruteForce) {
  for (const BruteCase& c : BruteForceCases()) {
    PuzzleInput input = PuzzleOf(c.pieces, c.region, c.oneSided);
    BruteCount brute = BruteForce(input);
    ExpectBruteCounts(input, brute, c.what);
  }
}

// A drawing of cubes from its layers of rows, the bottom first: each letter a piece's
// character with a value of its own, '.' empty.
std::string CubesText(const std::vector<std::vector<std::string>>& layers) {
  std::set<char> used;
  for (const auto& layer : layers) {
    for (const std::string& row : layer) used.insert(row.begin(), row.end());
  }
  std::string definitions = "start2d .=0";
  int value = 1;
  for (char c : used) {
    if (c != '.') definitions += " " + std::string(1, c) + "=" + std::to_string(value++);
  }
  std::string text = "PolycubeLayers=" + std::to_string(layers.size()) + "\n";
  for (const auto& layer : layers) {
    text += definitions + "\n";
    for (const std::string& row : layer) text += row + "\n";
    text += "end2d\n";
  }
  return text;
}

// A box of the given size cut into random pieces of 3 to 5 cubes grown through faces (fewer
// where a piece finds no room to grow), drawn
// as its layers; with holes, the last piece cut is left out, so that the region is the
// pieces' own cubes in a shape that is no box.
std::vector<std::vector<std::string>> RandomCubes(std::mt19937& random, int width, int depth,
                                                  int height, bool holes) {
  std::vector<std::vector<std::string>> layers(
      height, std::vector<std::string>(depth, std::string(width, '.')));
  auto at = [&](int x, int y, int z) -> char& { return layers[z][y][x]; };
  char next = 'a';
  char last = 0;
  for (int z = 0; z < height; ++z) {
    for (int y = 0; y < depth; ++y) {
      for (int x = 0; x < width; ++x) {
        if (at(x, y, z) != '.') continue;
        const int size = std::uniform_int_distribution<int>(3, 5)(random);
        std::vector<std::array<int, 3>> piece = {{x, y, z}};
        at(x, y, z) = next;
        for (int tries = 0; tries < 40 && static_cast<int>(piece.size()) < size; ++tries) {
          auto [px, py, pz] = piece[random() % piece.size()];
          const int axis = static_cast<int>(random() % 3), step = random() % 2 ? 1 : -1;
          int q[3] = {px, py, pz};
          q[axis] += step;
          if (q[0] < 0 || q[0] >= width || q[1] < 0 || q[1] >= depth || q[2] < 0 ||
              q[2] >= height || at(q[0], q[1], q[2]) != '.') {
            continue;
          }
          at(q[0], q[1], q[2]) = next;
          piece.push_back({q[0], q[1], q[2]});
        }
        last = next++;
      }
    }
  }
  if (holes) {
    for (auto& layer : layers) {
      for (std::string& row : layer) std::replace(row.begin(), row.end(), last, '.');
    }
  }
  return layers;
}

// Pieces of cubes against the brute-force counter: the Soma cube, the tetracubes, two screws
// (mirror partners) and a square, flat pieces in a flat region, and random boxes and shapes
// cut into random pieces. (The solid pentominoes in 2x3x10 take the counter longest: they
// have a test of their own below.)
TEST(ExactCoverSearch, AgreesWithBruteForceInSpace) {
  struct Case {
    std::string what, pieces, region;
  };
  std::vector<Case> cases = {
      {"Soma cube", InputFile("cubes_soma.txt"), ""},
      {"tetracubes 2x4x4", InputFile("cubes_tetracubes.txt"), ""},
      {"two screws and a square", CubesText({{"AAO", "BAO"}, {"ABO", "BBO"}}), ""},
      {"an L tetromino and an L tromino in a flat region, turned over in space",
       CubesText({{"AAA.BB", "A....B"}}), DrawingText({"###", "###", "#.."})},
  };
  // Boxes of at most 16 cubes, each cut twice, every third time less a piece.
  const std::array<int, 3> boxes[] = {{2, 2, 1}, {3, 2, 1}, {4, 2, 1}, {3, 3, 1},
                                      {4, 3, 1}, {4, 4, 1}, {2, 2, 2}, {3, 2, 2},
                                      {4, 2, 2}, {2, 2, 3}, {2, 2, 4}, {3, 2, 2}};
  std::mt19937 random(29);
  for (int k = 0; k < 24; ++k) {
    const auto [width, depth, height] = boxes[k / 2];
    const bool holes = k % 3 == 2;
    cases.push_back({"random " + std::to_string(width) + "x" + std::to_string(depth) + "x" +
                         std::to_string(height) + (holes ? " less a piece" : "") + " #" +
                         std::to_string(k),
                     CubesText(RandomCubes(random, width, depth, height, holes)), ""});
  }
  for (const Case& c : cases) {
    PuzzleInput input = PuzzleOf(c.pieces, c.region);
    ASSERT_EQ(input.puzzle.grid, Grid::Cubic) << c.what;
    BruteCount brute = BruteForce(input);
    ExpectBruteCounts(input, brute, c.what + "\n" + c.pieces);
  }
}

// The twelve solid pentominoes in 2x3x10: the counter's 96 tilings in 12 classes, on its
// own, as the search counts them.
TEST(ExactCoverSearch, SolidPentominoesInTwoByThreeByTenAgreeWithBruteForce) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the counter takes minutes under the sanitizers; the search in space is held "
                  "there by the smaller cases";
#endif
  PuzzleInput input =
      PuzzleOf(InputFile("cubes_solid_pentominoes.txt"), InputFile("cubes_box_10x3x2.txt"));
  BruteCount brute = BruteForce(input);
  EXPECT_EQ(brute.distinct, 12);
  ExpectBruteCounts(input, brute, "solid pentominoes 2x3x10");
}

TEST(ExactCoverSearch, PartsCoverTheSearchInOrder) {
  PuzzleInput input = PuzzleOf(Pentominoes, RectangleText(3, 20));
  SolvedPuzzle solved = Solved(input);
  ExactCoverSearch search(solved.input.puzzle, solved.matrix, solved.symmetry);
  std::atomic<bool> stop{false};
  std::vector<std::vector<int32_t>> whole;
  search.Run({}, stop,
             [&](std::span<const int32_t> rows) { whole.emplace_back(rows.begin(), rows.end()); });
  // Both tilings of each of the 2 classes: the X, placed first, lies on the middle row, where
  // the mirror along the strip keeps it.
  EXPECT_EQ(whole.size(), 4u);
  for (int32_t depth : {1, 3, 12}) {
    std::vector<std::vector<int32_t>> pieced;
    for (const auto& part : search.Split(depth)) {
      EXPECT_LE(part.size(), static_cast<size_t>(depth));
      search.Run(part, stop, [&](std::span<const int32_t> rows) {
        pieced.emplace_back(rows.begin(), rows.end());
      });
    }
    EXPECT_EQ(pieced, whole) << depth;
  }
}

}  // namespace

}  // namespace polysolve
