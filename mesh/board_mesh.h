// The board as a triangle mesh: the floor plate and all its guide rails as one solid (see
// board_mesh.md).
#pragma once

#include <string>

#include "mesh/mesh.h"
#include "textscan/board_settings.h"
#include "textscan/size_settings.h"

namespace mesh {

// Whether these settings give no sound solid of the board's model for BuildBoardMesh to
// mesh, and why (mesh/fault.h): a negative BOARDX or BOARDY turns the rails inside out, and so
// do EDGE <= HG (rails of no width) and TBH <= HG (rails of no height); SIZE and BOARDFLOOR
// must be above 0; and a board of more than MaxBoardCrossings rail crossings is refused as
// too large to mesh.
bool BoardFault(const SizeSettings& sizes, const BoardSettings& board, std::string* err);
constexpr double MaxBoardCrossings = 250000;

// The board in the coordinates of its model: the floor plate from -(EDGE-HG) to
// BOARDX*SIZE+EDGE-HG in x, the same in y with BOARDY, and from -BOARDFLOOR to 0 in z, with
// the rails on top. Closed, outward, edge-manifold and of genus 0. The settings must pass
// BoardFault.
Mesh BuildBoardMesh(const SizeSettings& sizes, const BoardSettings& board);

}  // namespace mesh
