#include "pieces/polycube_drawing.h"

#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace pieces {

using testsupport::TextOf;

namespace {

// Two layers of 3 by 2: an L of A through both layers, B joined to itself only between the
// layers, two C cells that touch only at an edge (two pieces), and an empty cell.
constexpr char Stack[] =
    "PolycubeLayers=2\n"
    "start2d A=1 B=2 C=3 .=0\n"
    "AAB\n"
    "C..\n"
    "end2d\n"
    "between the layers\n"
    "start2d A=1 B=2 C=3 .=0\n"
    "A.B\n"
    ".C.\n"
    "end2d\n";

TEST(ReadPolycubeDrawing, PiecesJoinThroughFacesWithinAndBetweenLayers) {
  const InputText text = TextOf(Stack);
  ASSERT_TRUE(IsPolycubeText(text));
  const PolycubeDrawing d = ReadPolycubeDrawing(text);
  EXPECT_EQ(d.width, 3);
  EXPECT_EQ(d.depth, 2);
  ASSERT_EQ(d.Height(), 2);
  EXPECT_EQ(d.layers[1].end, static_cast<int32_t>(std::string(Stack).rfind("end2d")));
  // Row 0 lies at y = depth - 1, the bottom layer at z = 0.
  const std::vector<Cube> a = {{0, 1, 0}, {1, 1, 0}, {0, 1, 1}};
  const std::vector<Cube> b = {{2, 1, 0}, {2, 1, 1}};
  ASSERT_EQ(d.pieces.size(), 4u);
  EXPECT_EQ(d.pieces[0].cubes, a);
  EXPECT_EQ(d.pieces[0].character, 'A');
  EXPECT_EQ(d.pieces[1].cubes, b);
  EXPECT_EQ(d.pieces[1].value, 2);
  EXPECT_EQ(d.pieces[2].cubes, (std::vector<Cube>{{0, 0, 0}}));
  EXPECT_EQ(d.pieces[3].cubes, (std::vector<Cube>{{1, 0, 1}}));
  EXPECT_EQ(d.pieces[3].character, 'C');
  EXPECT_EQ(d.Value({1, 0, 1}), 3);
  EXPECT_EQ(d.RegionCubes(),
            (std::vector<Cube>{
                {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 0, 0}, {0, 1, 1}, {2, 1, 1}, {1, 0, 1}}));
}

// A piece that winds up and down through the layers is found whole, its cubes in reading
// order, whatever path the fill takes.
TEST(ReadPolycubeDrawing, APieceWindingThroughThreeLayers) {
  const PolycubeDrawing d =
      ReadPolycubeDrawing(TextOf("PolycubeLayers=3\n"
                                 "start2d #=1 .=0\n#.#\nend2d\n"
                                 "start2d #=1 .=0\n#.#\nend2d\n"
                                 "start2d #=1 .=0\n###\nend2d\n"));
  ASSERT_EQ(d.pieces.size(), 1u);
  EXPECT_EQ(d.pieces[0].cubes,
            (std::vector<Cube>{
                {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}}));
}

TEST(IsPolycubeText, OnlyWhereTheSettingsNameTheLayers) {
  EXPECT_FALSE(IsPolycubeText(TextOf("PolyminoType=0\nstart2d #=1\n#\nend2d\n")));
  EXPECT_TRUE(IsPolycubeText(TextOf("PolycubeLayers=1\nstart2d #=1\n#\nend2d\n")));
}

// Every fault ends the run with status 1 and a message that names the layer.
TEST(ReadPolycubeDrawing, FaultsNameTheLayer) {
  const std::string block2x1 = "start2d A=1 .=0\nA.\nend2d\n";
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"PolycubeLayers=0\n" + block2x1, "PolycubeLayers must be from 1 to 99, not 0"},
      {"PolycubeLayers=100\n" + block2x1, "PolycubeLayers must be from 1 to 99, not 100"},
      {"PolycubeLayers\n" + block2x1, "PolycubeLayers must be followed by =value"},
      {"PolycubeLayers=3\n" + block2x1 + block2x1,
       "layer 3 is missing: PolycubeLayers=3, and the file has 2 drawing blocks"},
      {"PolycubeLayers=2\n" + block2x1,
       "layer 2 is missing: PolycubeLayers=2, and the file has 1 drawing block\n"},
      {"PolycubeLayers=1\n" + block2x1 + block2x1,
       "layer 2: PolycubeLayers=1, and the file has more drawing blocks"},
      {"PolycubeLayers=2\n" + block2x1 + "start2d A=1 .=0\nA\nend2d\n",
       "layer 2 is 1 by 1 cells; layer 1 is 2 by 1"},
      {"PolycubeLayers=2\n" + block2x1 + "start2d A=1 .=0\nA.\nA.\nend2d\n",
       "layer 2 is 2 by 2 cells; layer 1 is 2 by 1"},
      {"PolycubeLayers=3\n" + block2x1 + block2x1 + "start2d A=2 .=0\nA.\nend2d\n",
       "layer 3 gives 'A' the value 2; layer 1 gave it 1"},
      {"PolycubeLayers=2\n" + block2x1 + "start2d A=1 .=0\nA.\nA..\nend2d\n",
       "in.txt: layer 2: ReadNextObject2D Error: not the same width"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EXIT(
        {
          SendOutputTo(STDERR_FILENO);
          FailureSubject subject("in.txt");
          ReadPolycubeDrawing(TextOf(c.text));
        },
        testing::ExitedWithCode(1), c.message);
  }
}

// A byte that cannot be shown is named by its number.
TEST(ReadPolycubeDrawing, AnUnshownCharacterIsNamedByItsNumber) {
  EXPECT_EXIT(
      {
        SendOutputTo(STDERR_FILENO);
        ReadPolycubeDrawing(
            TextOf("PolycubeLayers=2\nstart2d \x01=1\n\x01\nend2d\n"
                   "start2d \x01=2\n\x01\nend2d\n"));
      },
      testing::ExitedWithCode(1), "layer 2 gives the byte 1 the value 2; layer 1 gave it 1");
}

}  // namespace

}  // namespace pieces
