#include "polysolve/piece_list.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

namespace polysolve {

using testsupport::TextOf;

namespace {

// The pentominoes drawn each with its own letter: every name's letter is the piece's.
TEST(ListPieces, NamesTheTwelvePentominoes) {
  const std::string text =
      "start2d V=1 Z=2 L=3 U=4 I=5 W=6 X=7 Y=8 F=9 P=10 N=11 T=12\n"
      "VZLLLLUUUI\nVZZZWLUXUI\nVVVZWWXXXI\nYYYYFWWXTI\nPPYFFFNNTI\nPPPFNNNTTT\nend2d\n";
  const pieces::DrawnPieces drawn = pieces::ReadDrawnPieces(TextOf(text), 1);
  for (bool oneSided : {false, true}) {
    const std::vector<ListedPiece> listed = ListPieces(drawn, oneSided);
    ASSERT_EQ(listed.size(), 12u);
    std::set<int32_t> types;
    for (const ListedPiece& piece : listed) {
      const std::string letter(1, static_cast<char>(piece.character));
      EXPECT_EQ(piece.cells, 5);
      EXPECT_EQ(piece.sameShape, 1);
      // One-sided, a drawn piece may be either of a pair of mirror images.
      EXPECT_TRUE(piece.shape == letter + " pentomino" ||
                  (oneSided && piece.shape == letter + "' pentomino"))
          << piece.shape << " for " << letter;
      types.insert(piece.type);
    }
    EXPECT_EQ(types.size(), 12u);
  }
}

// Mirror images are one shape unless the pieces are one-sided, and then named apart.
TEST(ListPieces, MirrorImagesAndOneSided) {
  const std::string text =
      "start2d A=1 B=2 C=3 D=4 E=5 .=0\n"
      "AA...BB.CC..DDDDDD\n"
      ".AA.BB...CC.......\n"
      "EEEE..............\n"
      "E.................\nend2d\n";
  const pieces::DrawnPieces drawn = pieces::ReadDrawnPieces(TextOf(text), 1);
  struct Expected {
    std::string shape;
    int32_t type, sameShape;
  };
  const std::vector<Expected> twoSided = {{"S tetromino", 0, 3},
                                          {"S tetromino", 0, 3},
                                          {"S tetromino", 0, 3},
                                          {"", 1, 1},
                                          {"L pentomino", 2, 1}};
  const std::vector<Expected> oneSided = {{"Z tetromino", 0, 2},
                                          {"S tetromino", 1, 1},
                                          {"Z tetromino", 0, 2},
                                          {"", 2, 1},
                                          {"L pentomino", 3, 1}};
  for (bool sided : {false, true}) {
    const std::vector<ListedPiece> listed = ListPieces(drawn, sided);
    const std::vector<Expected>& expected = sided ? oneSided : twoSided;
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].shape, expected[i].shape) << i << (sided ? " one-sided" : "");
      EXPECT_EQ(listed[i].type, expected[i].type) << i;
      EXPECT_EQ(listed[i].sameShape, expected[i].sameShape) << i;
    }
  }
  EXPECT_EQ(ListPieces(drawn, false)[3].cells, 6);
}

// Pieces of cubes are one shape when a turn in space makes one the other: an L of three
// cubes lying flat and one standing up. The Soma cube's two screws are each other's mirror
// image, and a solid piece is never mirrored: they are two shapes.
TEST(ListPolycubePieces, OneShapeUpToTurnsInSpaceNeverMirrored) {
  const std::string twoLs =
      "PolycubeLayers=2\n"
      "start2d A=1 D=2 .=0\nAA.D.\nA....\nend2d\n"
      "start2d A=1 D=2 .=0\n...DD\n.....\nend2d\n";
  const std::vector<ListedPiece> ls =
      ListPolycubePieces(pieces::ReadPolycubeDrawing(TextOf(twoLs)));
  ASSERT_EQ(ls.size(), 2u);
  EXPECT_EQ(ls[0].character, 'A');
  EXPECT_EQ(ls[1].character, 'D');
  EXPECT_EQ(ls[1].value, 2);
  EXPECT_EQ(ls[0].type, ls[1].type);
  for (const ListedPiece& piece : ls) {
    EXPECT_EQ(piece.cells, 3);
    EXPECT_EQ(piece.sameShape, 2);
    EXPECT_EQ(piece.shape, "");
  }
  const std::string defs = "start2d V=1 L=2 T=3 Z=4 A=5 B=6 P=7\n";
  const std::string soma = "PolycubeLayers=3\n" + defs + "BBT\nAAT\nAPT\nend2d\n" + defs +
                           "BVV\nBPT\nAPP\nend2d\n" + defs + "LZV\nLZZ\nLLZ\nend2d\n";
  const std::vector<ListedPiece> listed =
      ListPolycubePieces(pieces::ReadPolycubeDrawing(TextOf(soma)));
  ASSERT_EQ(listed.size(), 7u);
  std::set<int32_t> types;
  for (const ListedPiece& piece : listed) {
    EXPECT_EQ(piece.cells, piece.character == 'V' ? 3 : 4) << piece.character;
    EXPECT_EQ(piece.sameShape, 1) << piece.character;
    types.insert(piece.type);
  }
  EXPECT_EQ(types.size(), 7u);
}

}  // namespace

}  // namespace polysolve
