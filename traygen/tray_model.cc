/*
 * Writes an OpenSCAD program that subtracts a cavity and finger notches from a solid block. The
 * settings come first as variables, then the region's corners and paths in cells, then modules
 * that scale them by PolyminoSquareSize. The corner list and the two path lists are tied together
 * by index alone, so they must walk the outlines in the same order.
 */
#include "traygen/tray_model.h"

#include "textscan/output.h"
#include "textscan/size_settings.h"

namespace traygen {

using pieces::FingerNotch;
using pieces::OutlineVertex;
using pieces::PieceOutline;
using pieces::TrayRegion;
using pieces::TraySettings;

namespace {

// The header lines that assign the settings to OpenSCAD variables of their own names.
void WriteTraySettings(const TraySettings& settings) {
  WriteSettingLine("PolyminoSquareSize", settings.pieces.PolyminoSquareSize, " // cell size");
  WriteSettingLine("PolyminoZTop", settings.pieces.PolyminoZTop, "");
  WriteSettingLine("PolyminoZBottom", settings.pieces.PolyminoZBottom, " // the cavity's floor");
  WriteSettingLine("TrayWall", settings.TrayWall, "");
  WriteSettingLine("TrayFloor", settings.TrayFloor, "");
  WriteSettingLine("TrayDepth", settings.TrayDepth, "");
  WriteSettingLine("TrayGap", settings.TrayGap, "");
}

void WritePair(double x, double y) {
  WriteChar('[');
  WriteG(x);
  WriteChar(',');
  WriteG(y);
  WriteChar(']');
}

// The corners of every outline, one after the other.
void WritePoints(const TrayRegion& region) {
  WriteText("RegionPoints=[");
  bool first = true;
  // Parts before inside: WriteTrayModel numbers the paths in this order, and swapping one without
  // the other would join the wrong corners.
  for (const auto* outlines : {&region.parts, &region.inside}) {
    for (const PieceOutline& outline : *outlines) {
      for (const OutlineVertex& vertex : outline.vertices) {
        if (!first) WriteChar(',');
        first = false;
        WritePair(vertex.x, vertex.y);
      }
    }
  }
  WriteText("];\n");
}

// The paths of the outlines, numbered on from the corner index start.
void WritePaths(const char* name, const std::vector<PieceOutline>& outlines, int64_t& start) {
  WriteText(name);
  WriteText("=[");
  for (size_t k = 0; k < outlines.size(); ++k) {
    if (k > 0) WriteChar(',');
    WriteChar('[');
    for (int32_t i = 0; i < outlines[k].Count(); ++i) {
      if (i > 0) WriteChar(',');
      // With start at 0, outlines of 4 and 6 corners give [0,1,2,3] and [4,5,6,7,8,9] and leave
      // start at 10 for the next list. Count() must equal the number of vertices WritePoints
      // wrote.
      WriteInt(start + i);
    }
    WriteChar(']');
    start += outlines[k].Count();
  }
  WriteText("];\n");
}

}  // namespace

void WriteTrayModel(const TraySettings& settings, const TrayRegion& region,
                    const std::vector<FingerNotch>& notches) {
  WriteTraySettings(settings);
  if (region.Empty()) {
    WriteText("// The drawing has no piece cells: there is no tray to make.\n");
    return;
  }
  WriteText("$fn=40;\nRegionOrigin=");
  WritePair(region.x0, region.y0);
  WriteText("; // lower left corner of the region, in cells\nRegionSize=");
  WritePair(region.x1 - region.x0, region.y1 - region.y0);
  WriteText(
      "; // its width and height, in cells\n"
      "FingerNotchRadius=PolyminoSquareSize/2;\n"
      "// The region in cells: the outline of each part, then the outlines inside the parts\n"
      "// (holes, and parts inside holes). Each outline turns outside into inside and back.\n");
  WritePoints(region);
  // One counter runs through both calls, since both lists index the single RegionPoints.
  int64_t start = 0;
  WritePaths("RegionParts", region.parts, start);
  WritePaths("RegionInside", region.inside, start);
  WriteText(
      "module Region(paths) scale(PolyminoSquareSize) polygon(RegionPoints,paths);\n"
      "// The pieces stand in the cavity, TrayGap clear of its walls and islands.\n"
      "module Cavity() offset(delta=TrayGap) Region(concat(RegionParts,RegionInside));\n");
  // Outside leaves out RegionInside, so the block is solid under holes, and Cavity then leaves
  // them standing as islands. The inner offset adds the gap with sharp corners, the outer one the
  // wall with rounded corners. For a region of 3 by 2 cells of size 10, gap 0.5 and wall 2, 30 by
  // 20 grows to 31 by 21, then to 35 by 25.
  if (region.parts.size() == 1) {
    WriteText("module Outside() offset(r=TrayWall) offset(delta=TrayGap) Region(RegionParts);\n");
  } else {
    // One solid for several parts: the rectangle around all their cavities.
    WriteText(
        "module Outside() offset(r=TrayWall) offset(delta=TrayGap)\n"
        " scale(PolyminoSquareSize) translate(RegionOrigin) square(RegionSize);\n");
  }
  // With PolyminoZBottom 0, TrayFloor 2 and TrayDepth 5, the block spans -2 to 5 and the cavity 0
  // to 6. The extra 1 carries the cuts through the top, so no faces coincide there.
  WriteText(
      "module FingerNotch(at,out) translate([at[0]*PolyminoSquareSize+out[0]*TrayGap,"
      "at[1]*PolyminoSquareSize+out[1]*TrayGap,PolyminoZBottom])\n"
      " cylinder(r=FingerNotchRadius,h=TrayDepth+1);\n"
      "difference(){\n"
      " translate([0,0,PolyminoZBottom-TrayFloor]) linear_extrude(TrayFloor+TrayDepth) Outside();\n"
      " translate([0,0,PolyminoZBottom]) linear_extrude(TrayDepth+1) Cavity();\n");
  // These calls stand inside the difference, after its first child, so each notch is cut away. Its
  // position is in cells but its shift is out times TrayGap, unscaled: at [3,0.5] with out [1,0],
  // size 10 and gap 0.5, the centre is [30.5,5].
  for (const FingerNotch& notch : notches) {
    WriteText(" FingerNotch(");
    WritePair(notch.x, notch.y);
    WriteChar(',');
    WritePair(notch.outX, notch.outY);
    WriteText(");\n");
  }
  WriteText("}\n");
}

}  // namespace traygen
