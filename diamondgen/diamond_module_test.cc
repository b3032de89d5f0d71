#include "diamondgen/diamond_module.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/polyhedron_mesh.h"
#include "testsupport/test_support.h"

using testsupport::Captured;
using testsupport::IsClosedAndConsistent;
using testsupport::PolyhedronMesh;
using testsupport::ReadPolyhedron;
using testsupport::SignedVolume;

namespace {

std::vector<std::string> ModuleLines(bool smooth) {
  std::string captured = Captured([&] { WriteDiamondModule(smooth); });
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = captured.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(captured.substr(start, end - start));
  }
  EXPECT_TRUE(captured.ends_with('\n'));
  return lines;
}

TEST(DiamondModule, FacetedCellWritesEachListOnOneLine) {
  std::vector<std::string> lines = ModuleLines(false);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "module Diamond() {");
  EXPECT_EQ(lines[1], "polyhedron(");
  EXPECT_EQ(lines[2].size(), 769u);
  EXPECT_EQ(lines[3].size(), 309u);
  EXPECT_EQ(lines[4], "}");
}

// The faceted cell, evaluated for sample sizes, is a closed solid whose faces turn clockwise
// seen from outside and whose volume is that of its band and two caps.
TEST(DiamondModule, FacetedCellIsTheBevelledBlock) {
  const double hg = 0.1, size = 10, edge = 1, ibh = 4, tbh = 2;
  std::string text;
  for (const std::string& line : ModuleLines(false)) text += line;
  PolyhedronMesh mesh = ReadPolyhedron(
      text, {{"HG", hg}, {"SIZE", size}, {"EDGE", edge}, {"IBH", ibh}, {"TBH", tbh}});
  EXPECT_EQ(mesh.points.size(), 24u);
  EXPECT_EQ(mesh.faces.size(), 26u);
  EXPECT_TRUE(IsClosedAndConsistent(mesh));

  // Band: the square of side SIZE-2*HG less four corner triangles of legs EDGE. Each cap runs
  // from the face square to the band outline; its volume by the prismatoid rule
  // h/6 * (bottom + 4 * middle + top), the middle section being a square of side
  // face+EDGE less four corner triangles of legs EDGE/2.
  const double band = (size - 2 * hg) * (size - 2 * hg) - 2 * edge * edge;
  const double face = size - 2 * edge - 2 * hg;
  const double middle = (face + edge) * (face + edge) - edge * edge / 2;
  const double cap = tbh / 6 * (face * face + 4 * middle + band);
  EXPECT_NEAR(SignedVolume(mesh), -(band * (ibh - 2 * hg) + 2 * cap), 1e-9);
}

}  // namespace
