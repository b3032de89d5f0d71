// The diamond pieces as triangle meshes: one bevelled cell per square of a piece and a bridge
// across the gap between every two cells that share a side, as one solid (see
// diamond_mesh.md for the construction).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh/mesh.h"
#include "pieces/doubled_grid.h"
#include "textscan/size_settings.h"

namespace mesh {

// Whether these sizes give no sound cell, and why (mesh/fault.h). A cell needs a clearance
// (HG > 0), a bevel (EDGE > 0), a face square (SIZE - 2*EDGE - 2*HG > 0), a band
// (IBH - 2*HG > 0) and caps (TBH > 0).
bool DiamondSizeFault(const SizeSettings& sizes, std::string* err);

// The solid of one piece, in the coordinates of the diamond model: the square in drawing row
// `row` and column `column` of a drawing `drawingHeight` rows high spans x from column*SIZE
// and y from (drawingHeight-1-row)*SIZE, one SIZE each, and the cell stands from z = HG to
// 2*TBH+IBH-HG. `cells` are the squares of one piece, joined through their sides, as
// FindPieces gives them (in any order). The faceted cell (smooth false) or the smooth cell
// with rounded corners of `segments` per full circle (at least 3; SmoothCornerSegments). The sizes
// must pass DiamondSizeFault.
//
// The mesh is closed, outward and edge-manifold. Its genus is the number of independent
// cycles of bridges: bridges - cells + 1 (a 2x2 block, whose four bridges surround the
// point where its cells meet, has genus 1).
Mesh BuildDiamondPieceMesh(const std::vector<pieces::DrawingCell>& cells, int32_t drawingHeight,
                           const SizeSettings& sizes, bool smooth, int32_t segments);

}  // namespace mesh
