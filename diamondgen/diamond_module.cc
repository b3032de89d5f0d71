#include "diamondgen/diamond_module.h"

#include <array>
#include <span>
#include <string_view>

#include "textscan/output.h"

namespace {

// A bevelled block as one polyhedron: 24 points, corner by corner of the square clockwise
// seen from above, and 26 faces, each listed clockwise as seen from outside.
// clang-format off
constexpr std::array<std::string_view, 5> FacetedLines = {
    "module Diamond() {",
    "polyhedron(",
    "points=[[0+EDGE+HG,SIZE-EDGE-HG,0+HG],[0+EDGE+HG,SIZE-EDGE-HG,TBH+IBH+TBH-HG],[0+HG,SIZE-EDGE-HG,0+TBH+HG],[0+HG,SIZE-EDGE-HG,TBH+IBH-HG],[0+EDGE+HG,SIZE-HG,0+TBH+HG],[0+EDGE+HG,SIZE-HG,TBH+IBH-HG],[SIZE-EDGE-HG,SIZE-EDGE-HG,0+HG],[SIZE-EDGE-HG,SIZE-EDGE-HG,TBH+IBH+TBH-HG],[SIZE-EDGE-HG,SIZE-HG,0+TBH+HG],[SIZE-EDGE-HG,SIZE-HG,TBH+IBH-HG],[SIZE-HG,SIZE-EDGE-HG,0+TBH+HG],[SIZE-HG,SIZE-EDGE-HG,TBH+IBH-HG],[SIZE-EDGE-HG,0+EDGE+HG,0+HG],[SIZE-EDGE-HG,0+EDGE+HG,TBH+IBH+TBH-HG],[SIZE-HG,0+EDGE+HG,0+TBH+HG],[SIZE-HG,0+EDGE+HG,TBH+IBH-HG],[SIZE-EDGE-HG,0+HG,0+TBH+HG],[SIZE-EDGE-HG,0+HG,TBH+IBH-HG],[0+EDGE+HG,0+EDGE+HG,0+HG],[0+EDGE+HG,0+EDGE+HG,TBH+IBH+TBH-HG],[0+EDGE+HG,0+HG,0+TBH+HG],[0+EDGE+HG,0+HG,TBH+IBH-HG],[0+HG,0+EDGE+HG,0+TBH+HG],[0+HG,0+EDGE+HG,TBH+IBH-HG]],",
    "faces=[[18,12,6,0],[1,7,13,19],[4,2,0],[1,3,5],[2,4,5,3],[10,8,6],[7,9,11],[8,10,11,9],[16,14,12],[13,15,17],[14,16,17,15],[22,20,18],[19,21,23],[20,22,23,21],[0,6,8,4],[5,9,7,1],[4,8,9,5],[6,12,14,10],[11,15,13,7],[10,14,15,11],[12,18,20,16],[17,21,19,13],[16,20,21,17],[18,0,2,22],[23,3,1,19],[22,2,3,23]]);",
    "}",
};
// clang-format on

// The same block with rounded corners: top cap, middle band and bottom cap, each extruded
// from the band outline; their circles take their resolution from "$fn" in the header.
// clang-format off
constexpr std::array<std::string_view, 7> SmoothLines = {
    "module Diamond() {",
    " union(){",
    "  translate([SIZE/2,SIZE/2,TBH-HG+IBH]) linear_extrude(height = TBH, scale = (SIZE-2*HG-2*EDGE)/(SIZE-2*HG)) { offset(EDGE) { square(SIZE-2*EDGE-2*HG, center = true); } }",
    "  translate([SIZE/2,SIZE/2,0+TBH+HG]) linear_extrude(height = IBH-2*HG, scale = 1) { offset(EDGE) { square(SIZE-2*EDGE-2*HG, center = true); } }",
    "  translate([SIZE/2,SIZE/2,0+TBH+HG]) rotate([180,0,0]) linear_extrude(height = TBH, scale = (SIZE-2*HG-2*EDGE)/(SIZE-2*HG)) { offset(EDGE) { square(SIZE-2*EDGE-2*HG, center = true); } }",
    " }",
    "}",
};
// clang-format on

}  // namespace

void WriteDiamondModule(bool smooth) {
  const std::span<const std::string_view> lines =
      smooth ? std::span<const std::string_view>(SmoothLines) : FacetedLines;
  for (std::string_view line : lines) {
    WriteText(line);
    WriteChar('\n');
  }
}
