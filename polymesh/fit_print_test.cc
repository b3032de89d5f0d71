#include "polymesh/fit_print.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "cli/progress_line.h"
#include "mesh/piece_label.h"
#include "pieces/polymino_settings.h"
#include "polymesh/polymesh.h"
#include "testsupport/mesh_check.h"

namespace polymesh {
namespace {

using mesh::Box;
using mesh::Mesh;

// The box of the cavity's floor: the triangles that face up at the floor's height.
Box FloorBox(const Mesh& tray, double z) {
  Box box{{1e9, 1e9, 0}, {-1e9, -1e9, 0}};
  for (const mesh::Triangle& t : tray.triangles) {
    const mesh::Vec3 a = tray.vertices[t[0]], b = tray.vertices[t[1]], c = tray.vertices[t[2]];
    const double up = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (a.z != z || b.z != z || c.z != z || up <= 0) continue;
    for (const mesh::Vec3& v : {a, b, c}) {
      box.min.x = std::min(box.min.x, v.x), box.max.x = std::max(box.max.x, v.x);
      box.min.y = std::min(box.min.y, v.y), box.max.y = std::max(box.max.y, v.y);
    }
  }
  return box;
}

// A piecegen input of the given settings, written where the test can read it.
std::string SettingsFile(const std::string& name, const std::string& settings) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path) << settings << "start2d X=1 .=0\nX\nend2d\n";
  return path;
}

struct FitCase {
  const char* name;
  const char* settings;  // empty: no file, the defaults
  double inset;          // how far HG draws the piece inside its cells
};

class FitPrintTest : public testing::TestWithParam<FitCase> {};

// Every solid is sound, every piece sits in its cavity with exactly its gap on every side
// (plus HG's inset), and every tray carries its engraved label.
TEST_P(FitPrintTest, PiecesFitTheirCavitiesByTheirGap) {
  const FitCase& c = GetParam();
  PolymeshOptions options;
  options.command = Command::Fit;
  options.segments = 8;
  double zBottom = 0, depth = 2.5;
  if (*c.settings != '\0') {
    options.files.push_back(SettingsFile(std::string("fit_") + c.name + ".txt", c.settings));
    zBottom = 1, depth = 2;  // the files below stand from 1 to 5
  }
  const mesh::SolidList solids = FitSolids(options);
  const size_t n = options.gaps.size();
  ASSERT_EQ(solids.count, 2 * n);
  for (size_t g = 0; g < n; ++g) {
    const mesh::NamedMesh tray = solids.make(g), piece = solids.make(n + g);
    EXPECT_EQ(tray.name, "tray " + options.gapTexts[g]);
    EXPECT_EQ(testsupport::SolidFaults(tray.mesh, false), "") << tray.name;
    EXPECT_EQ(testsupport::SolidFaults(piece.mesh, false), "") << piece.name;
    const Box cavity = FloorBox(tray.mesh, zBottom);
    const Box body = mesh::BoundingBox(piece.mesh);
    const double side = options.gaps[g] + c.inset;
    EXPECT_NEAR(body.min.x - cavity.min.x, side, 1e-9) << tray.name;
    EXPECT_NEAR(body.min.y - cavity.min.y, side, 1e-9) << tray.name;
    EXPECT_NEAR(cavity.max.x - body.max.x, side, 1e-9) << tray.name;
    EXPECT_NEAR(cavity.max.y - body.max.y, side, 1e-9) << tray.name;
    // The label's pocket lies in the wall in front of the cavity, keeping the label's margin
    // from the cavity and from the tray's edges.
    const double pocket = zBottom + depth - options.labelDepth;
    const Box outside = mesh::BoundingBox(tray.mesh);
    int pocketCorners = 0;
    for (const mesh::Vec3& v : tray.mesh.vertices) {
      if (std::abs(v.z - pocket) > 1e-9) continue;
      ++pocketCorners;
      EXPECT_GE(cavity.min.y - v.y, mesh::LabelMargin - 1e-9) << tray.name;
      EXPECT_GE(v.y - outside.min.y, mesh::LabelMargin - 1e-9) << tray.name;
      EXPECT_GE(v.x - outside.min.x, mesh::LabelMargin - 1e-9) << tray.name;
      EXPECT_GE(outside.max.x - v.x, mesh::LabelMargin - 1e-9) << tray.name;
    }
    EXPECT_GT(pocketCorners, 0) << tray.name << " has no label pocket";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FitPrintTest,
    testing::Values(FitCase{"defaults", "", 0},
                    FitCase{"prism",
                            "PolyminoType=1\nPolyminoSquareSize=10\nPolyminoZTop=5\n"
                            "PolyminoZBottom=1\n",
                            pieces::PieceGap},
                    FitCase{"chamfered_hg",
                            "PolyminoType=3\nPolyminoSquareSize=10\n"
                            "PolyminoZTop=5\nPolyminoZBottom=1\n",
                            pieces::PieceGap},
                    FitCase{"rounded",
                            "PolyminoType=6\nPolyminoSquareSize=12\nPolyminoZTop=5\n"
                            "PolyminoZBottom=1\n",
                            0}),
    [](const testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

// The exact check that no two triangles cross or touch where they share no corner, on every
// solid of the default gaps in each form: the labels' pockets in the trays' walls, and the
// test pieces.
TEST_P(FitPrintTest, SolidsAreFreeOfSelfIntersections) {
  const FitCase& c = GetParam();
  PolymeshOptions options;
  options.command = Command::Fit;
  options.segments = 8;
  if (*c.settings != '\0') {
    options.files.push_back(SettingsFile(std::string("fit_exact_") + c.name + ".txt", c.settings));
  }
  const mesh::SolidList solids = FitSolids(options);
  ASSERT_EQ(solids.count, 2 * options.gaps.size());
  for (size_t i = 0; i < solids.count; ++i) {
    const mesh::NamedMesh solid = solids.make(i);
    EXPECT_EQ(testsupport::SolidFaults(solid.mesh), "") << solid.name;
  }
}

// On the plate, every solid keeps at least the spacing from every other.
TEST(FitPrintPlate, SolidsKeepTheSpacing) {
  PolymeshOptions options;
  options.command = Command::Fit;
  options.segments = 8;
  options.spacing = 3;
  cli::ProgressLine progress;
  const mesh::SolidList solids = PrintSolids(options, progress);
  std::vector<Box> boxes;
  for (size_t i = 0; i < solids.count; ++i) boxes.push_back(mesh::BoundingBox(solids.make(i).mesh));
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].min.x, 0);
    EXPECT_GE(boxes[i].min.y, 0);
    EXPECT_NEAR(boxes[i].min.z, 0, 1e-9);
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const double apart =
          std::max({boxes[j].min.x - boxes[i].max.x, boxes[i].min.x - boxes[j].max.x,
                    boxes[j].min.y - boxes[i].max.y, boxes[i].min.y - boxes[j].max.y});
      EXPECT_GE(apart, options.spacing - 1e-9) << i << " and " << j;
    }
  }
}

}  // namespace
}  // namespace polymesh
