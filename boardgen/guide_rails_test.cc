#include "boardgen/guide_rails.h"

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "diamondgen/diamond_module.h"
#include "testsupport/polyhedron_mesh.h"
#include "testsupport/test_support.h"

using testsupport::Captured;
using testsupport::IsClosedAndConsistent;
using testsupport::PolyhedronMesh;
using testsupport::ReadPolyhedron;
using testsupport::SignedVolume;

namespace {

const std::map<std::string, double> Sample = {{"HG", 0.1}, {"SIZE", 10},  {"EDGE", 1},  {"IBH", 4},
                                              {"TBH", 2},  {"BOARDX", 3}, {"BOARDY", 2}};

// A ridge with a rectangular base a across and b along, and a top edge of length c along it
// at height h, encloses a * h * (2 * b + c) / 6.
double RidgeVolume(double length) {
  const double across = 2 * (Sample.at("EDGE") - Sample.at("HG"));
  const double height = Sample.at("TBH") - Sample.at("HG");
  return across * height * (2 * (length + across) + length) / 6;
}

// The rails must turn their faces the way solids that are known to be right do: a cube with
// every face listed clockwise seen from outside, and the faceted diamond cell.
TEST(GuideRails, RailsTurnTheirFacesLikeKnownGoodSolids) {
  PolyhedronMesh cube = ReadPolyhedron(
      "points=[[0,0,0],[1,0,0],[1,1,0],[0,1,0],[0,0,1],[1,0,1],[1,1,1],[0,1,1]],"
      "faces=[[0,1,2,3],[4,7,6,5],[0,4,5,1],[2,6,7,3],[3,7,4,0],[1,5,6,2]]",
      {});
  ASSERT_TRUE(IsClosedAndConsistent(cube));
  const double cubeVolume = SignedVolume(cube);
  ASSERT_DOUBLE_EQ(std::abs(cubeVolume), 1);
  const double diamondVolume =
      SignedVolume(ReadPolyhedron(Captured([] { WriteDiamondModule(false); }), Sample));
  ASSERT_EQ(std::signbit(diamondVolume), std::signbit(cubeVolume));

  const std::string modules = Captured(WriteGuideModules);
  const size_t firstEnd = modules.find('\n');
  ASSERT_EQ(modules.find('\n', firstEnd + 1), modules.size() - 1) << "two lines expected";
  const std::string yGuide = modules.substr(0, firstEnd);
  const std::string xGuide = modules.substr(firstEnd + 1, modules.size() - firstEnd - 2);
  ASSERT_EQ(yGuide.rfind("module YGuide() {", 0), 0u);
  ASSERT_EQ(xGuide.rfind("module XGuide() {", 0), 0u);

  const struct {
    const std::string& text;
    double length;
  } rails[] = {{yGuide, Sample.at("BOARDY") * Sample.at("SIZE")},
               {xGuide, Sample.at("BOARDX") * Sample.at("SIZE")}};
  for (const auto& rail : rails) {
    SCOPED_TRACE(rail.text);
    PolyhedronMesh mesh = ReadPolyhedron(rail.text, Sample);
    EXPECT_EQ(mesh.points.size(), 6u);
    EXPECT_TRUE(IsClosedAndConsistent(mesh));
    EXPECT_NEAR(SignedVolume(mesh), std::copysign(RidgeVolume(rail.length), cubeVolume), 1e-9);
  }
}

// One rail at every whole number from 0 up to and including the extent, exactly as many as
// counting i = 0, 1, 2 ... while i, as a double, is at most the extent.
TEST(GuideRails, RailCountIncludesTheLastWholeNumber) {
  const struct {
    double extent;
    int64_t count;
  } cases[] = {{8, 9},
               {6, 7},
               {2.5, 3},
               {0.999, 1},
               {0, 1},
               {-0.5, 0},
               {-1, 0},
               {2147483646, 2147483647},
               {2147483647, 2147483648LL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extent);
    const int64_t count = RailCount(c.extent);
    EXPECT_EQ(count, c.count);
    if (count > 0) {
      EXPECT_LE(static_cast<double>(count - 1), c.extent);
    }
    EXPECT_GT(static_cast<double>(count), c.extent);
  }
}

}  // namespace
