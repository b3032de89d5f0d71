#include "boardgen/guide_rails.h"

#include <cmath>
#include <string_view>

#include "textscan/output.h"

namespace {

// A ridge along y at x = 0: a base EDGE-HG to each side at height 0, a top edge TBH-HG high,
// from y = 0 to BOARDY*SIZE, with sloping ends. Faces turn clockwise seen from outside.
// clang-format off
constexpr std::string_view YGuideModule =
    "module YGuide() {polyhedron(points=[[-EDGE+HG,-EDGE+HG,0],[0,0,TBH-HG],[EDGE-HG,-EDGE+HG,0],[-EDGE+HG,BOARDY*SIZE+EDGE-HG,0],[0,BOARDY*SIZE,TBH-HG],[EDGE-HG,BOARDY*SIZE+EDGE-HG,0]],faces=[[0,1,2],[3,5,4],[2,5,3,0],[0,3,4,1],[1,4,5,2]]);}";
// clang-format on

// The same ridge along x at y = 0. Its points are those of YGuide() with x and y exchanged,
// a mirror image, so each face lists its points in the reverse order to stay clockwise.
// clang-format off
constexpr std::string_view XGuideModule =
    "module XGuide() {polyhedron(points=[[-EDGE+HG,-EDGE+HG,0],[0,0,TBH-HG],[-EDGE+HG,EDGE-HG,0],[BOARDX*SIZE+EDGE-HG,-EDGE+HG,0],[BOARDX*SIZE,0,TBH-HG],[BOARDX*SIZE+EDGE-HG,EDGE-HG,0]],faces=[[2,1,0],[4,5,3],[0,3,5,2],[1,4,3,0],[2,5,4,1]]);}";
// clang-format on

}  // namespace

void WriteGuideModules() {
  WriteText(YGuideModule);
  WriteChar('\n');
  WriteText(XGuideModule);
  WriteChar('\n');
}

int64_t RailCount(double extent) {
  if (!(extent >= 0)) return 0;
  return static_cast<int64_t>(std::floor(extent)) + 1;
}

void WriteRailPlacements(const BoardSettings& board) {
  for (int64_t i = 0, count = RailCount(board.BOARDX); i < count; ++i) {
    WriteText(" translate([");
    WriteInt(i);
    WriteText("*SIZE,0,0]) YGuide();\n");
  }
  for (int64_t i = 0, count = RailCount(board.BOARDY); i < count; ++i) {
    WriteText(" translate([0,");
    WriteInt(i);
    WriteText("*SIZE,0]) XGuide();\n");
  }
}
