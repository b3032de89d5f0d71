// The solids of polycube pieces (cube_mesh.md): the union of a piece's cubes, chamfered or
// rounded, every face the gap HG inside for an odd PolyminoType, and how a piece lies on the
// print bed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mesh/mesh.h"
#include "pieces/polycube_drawing.h"

namespace mesh {

// Whether a polycube piece cannot take the form of the type, or its cubes of the size leave no
// room for it; if so, why (for "error: FILE: WHY").
bool CubeMeshFault(int32_t type, double cubeSize, std::string* fault);

// The solid of a piece whose cubes have the given edge, cube (x, y, z) spanning size times
// [x, x + 1] by [y, y + 1] by [z, z + 1]: closed, outward and edge-manifold. Types 2 and 3
// chamfer every convex edge by the flat forms' ER, 6 and 7 round it with that radius, curves
// cut into `segments` per full circle (QuarterSegments); odd types with the gap on every
// face. Where two cubes of the piece meet only along an edge or at a corner, the plain union
// (0 and 1 and below, even) touches itself there, and its two sides keep vertices of their
// own; the other forms pull away from such an edge.
Mesh BuildCubePieceMesh(const std::vector<pieces::Cube>& cubes, int32_t type, double cubeSize,
                        int32_t segments);

// A turn of the cube grid onto itself: cube c goes to (row 0 . c, row 1 . c, row 2 . c).
using CubeTurn = std::array<std::array<int32_t, 3>, 3>;

// The turn that lays the piece on the print bed: onto the side of its box that holds the most
// cubes; of equal ones the side with the fewest cubes overhanging the bed (cubes with nothing
// below them that do not lie on it); of those the first of -z, +z, -y, +y, -x, +x.
CubeTurn BedTurn(const std::vector<pieces::Cube>& cubes);

// The cubes turned about the origin: cube c to the cube whose points are the turned points of c.
std::vector<pieces::Cube> TurnedInPlace(const std::vector<pieces::Cube>& cubes,
                                        const CubeTurn& turn);
// The same, moved so that their box starts at (0, 0, 0).
std::vector<pieces::Cube> Turned(const std::vector<pieces::Cube>& cubes, const CubeTurn& turn);

// Turns a solid built from TurnedInPlace(cubes, turn) back to where the cubes themselves
// stand: the inverse turn, which only swaps and negates coordinates, so every vertex lands
// exactly where the solid of the cubes has it.
void TurnBack(Mesh& solid, const CubeTurn& turn);

}  // namespace mesh
