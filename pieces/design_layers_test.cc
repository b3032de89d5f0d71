#include "pieces/design_layers.h"

#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pieces/polycube_drawing.h"
#include "testsupport/test_support.h"
#include "textscan/output.h"

namespace pieces {

using testsupport::TextOf;

namespace {

// Two layers of 2 by 2 with the setting after a comment, and no character of value 0 in the
// top layer's definitions.
const std::string Tower =
    "A tower.\nPolycubeLayers=2\n"
    "start2d A=1 B=2 .=0\nAB\n.B\nend2d\n"
    "start2d A=1 B=2\nAA\nBB\nend2d\n";

std::string RowsOf(const DrawnCells& cells) {
  return std::string(cells.characters.begin(), cells.characters.end());
}

TEST(ReadDesignLayer, ReadsTheLayerAskedForWithinTheCount) {
  struct Case {
    int32_t asked, read;
    const char* cells;
  };
  for (const Case& c :
       std::vector<Case>{{1, 1, "AB.B"}, {2, 2, "AABB"}, {0, 1, "AB.B"}, {7, 2, "AABB"}}) {
    SCOPED_TRACE(c.asked);
    const LayerReading r = ReadDesignLayer(TextOf(Tower), c.asked);
    ASSERT_FALSE(r.reading.problem) << r.reading.problem->message;
    EXPECT_EQ(r.layers, 2);
    EXPECT_EQ(r.layer, c.read);
    ASSERT_TRUE(r.reading.drawing);
    EXPECT_EQ(RowsOf(*r.reading.drawing), c.cells);
    // The block's place is in the whole text, so an edit of its rows goes to this layer.
    EXPECT_EQ(r.reading.drawing->end,
              static_cast<int32_t>(c.read == 1 ? Tower.find("end2d") : Tower.rfind("end2d")));
    // The characters of both layers together: the dot only the bottom one defines.
    EXPECT_TRUE(r.characters.defined['.']);
    EXPECT_EQ(r.characters.value['B'], 2);
  }
  // A flat drawing is its first block, with no layers.
  const LayerReading flat = ReadDesignLayer(TextOf("start2d A=1\nAA\nend2d\n"), 3);
  EXPECT_EQ(flat.layers, 0);
  ASSERT_TRUE(flat.reading.drawing);
  EXPECT_EQ(RowsOf(*flat.reading.drawing), "AA");
}

TEST(ReadDesignLayer, TellsWhatIsWrongAnywhereInTheDrawingAtItsLine) {
  const std::string layer = "start2d A=1 .=0\nA.\nend2d\n";
  struct Case {
    std::string text;
    DrawingProblem::Kind kind;
    std::string message;
    std::string line;  // the line marked
  };
  using Kind = DrawingProblem::Kind;
  const std::vector<Case> cases = {
      {"PolycubeLayers=x\n" + layer, Kind::Layers,
       "PolycubeLayers must be a whole number from 1 to 99, written as PolycubeLayers=3",
       "PolycubeLayers=x"},
      {"PolycubeLayers=3\n" + layer + layer, Kind::Layers,
       "PolycubeLayers=3, and the text has 2 drawing blocks", "PolycubeLayers=3"},
      {"PolycubeLayers=1\n" + layer + "start2d A=1 .=2\nA.\nend2d\n", Kind::Layers,
       "This block is one too many: PolycubeLayers=1", "start2d A=1 .=2"},
      {"PolycubeLayers=2\n" + layer + "start2d A=1 .=0\nA\nend2d\n", Kind::Layers,
       "Layer 2 is 1 by 1 cells; layer 1 is 2 by 1 cells", "start2d A=1 .=0"},
      {"PolycubeLayers=2\n" + layer + "start2d A=3 .=0\nA.\nend2d\n", Kind::Layers,
       "Layer 2 gives 'A' the value 3; layer 1 gave it 1", "start2d A=3 .=0"},
      // A fault inside a block of a layer other than the one asked for.
      {"PolycubeLayers=2\n" + layer + "start2d A=1 .=0\nA.\nA..\nend2d\n", Kind::UnequalWidth,
       "Layer 2: Row 2 has 3 cells; the row above has 2", "A.."},
      {"PolycubeLayers=2\n" + layer + "start2d A=1 .=0\nA.\n", Kind::NoEnd,
       "Layer 2: The drawing has no end2d line", "start2d A=1 .=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LayerReading r = ReadDesignLayer(TextOf(c.text), 1);
    ASSERT_TRUE(r.reading.problem);
    EXPECT_FALSE(r.reading.drawing);
    const DrawingProblem& p = *r.reading.problem;
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(c.text.substr(p.lineStart, p.lineEnd - p.lineStart), c.line);
  }
}

TEST(LayerEdits, AnAddedLayerIsEmptyAndRemovingItGivesTheTextBack) {
  for (int32_t below : {0, 1, 2}) {
    SCOPED_TRACE(below);
    const std::string added = WithLayerAdded(TextOf(Tower), below);
    const PolycubeDrawing d = ReadPolycubeDrawing(TextOf(added));
    ASSERT_EQ(d.Height(), 3);
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.depth, 2);
    // The new layer holds no cube; the others keep theirs, in their order.
    for (int8_t value : d.layers[below].values) EXPECT_EQ(value, 0);
    std::vector<std::string> kept;
    for (int32_t z = 0; z < 3; ++z) {
      if (z != below) kept.push_back(RowsOf(d.layers[z]));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"AB.B", "AABB"}));
    EXPECT_EQ(WithLayerRemoved(TextOf(added), below + 1), Tower);
  }
  // The top layer defines no empty character: the new one above it gets the dot as 0.
  EXPECT_NE(WithLayerAdded(TextOf(Tower), 2).find("start2d A=1 B=2 .=0\n..\n..\nend2d\n"),
            std::string::npos);
}

TEST(LayerEdits, AFlatDrawingBecomesTheBottomLayer) {
  const std::string flat = "PolyminoType=1\nstart2d #=1\n##\nend2d";
  const std::string layered = WithLayerAdded(TextOf(flat), 1);
  EXPECT_EQ(layered,
            "PolyminoType=1\nPolycubeLayers=2\nstart2d #=1\n##\nend2d\n"
            "start2d #=1 .=0\n..\nend2d\n");
  EXPECT_EQ(WithLayerRemoved(TextOf(layered), 2),
            "PolyminoType=1\nPolycubeLayers=1\nstart2d #=1\n##\nend2d\n");
}

TEST(LayerEdits, RefusesWhatHasNoLayerToGiveOrTake) {
  struct Case {
    std::string text;
    bool add;
    const char* message;
  };
  const std::string block = "start2d #=1\n#\nend2d\n";
  for (const Case& c : std::vector<Case>{
           {"PolycubeLayers=1\n" + block, false, "a polycube drawing keeps at least one layer"},
           {block + block, true, "a drawing of more than one block cannot take layers"},
           {"PolycubeLayers=2\n" + block, true, "layer 2 is missing"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EXIT(
        {
          SendOutputTo(STDERR_FILENO);
          if (c.add)
            WithLayerAdded(TextOf(c.text), 1);
          else
            WithLayerRemoved(TextOf(c.text), 1);
        },
        testing::ExitedWithCode(1), c.message);
  }
}

}  // namespace

}  // namespace pieces
