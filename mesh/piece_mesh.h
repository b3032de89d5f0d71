// The printable solid of one traced piece, as a closed triangle mesh: the solid that
// piecegen's model of the piece describes once rendered, built directly from the outline.
// The construction of each form is described in piece_mesh.md.
#pragma once

#include <cstdint>

#include "mesh/mesh.h"
#include "pieces/polymino_settings.h"
#include "pieces/trace_outline.h"

// Segments of a quarter circle when a full circle has the given number: a quarter of it,
// rounded up, and at least 1.
int32_t QuarterSegments(int32_t segments);

// The solid of the piece with the outline, in the form its PolyminoType gives (a plain prism
// for 1 and below, the chamfered body for 2 and 3, rounded edges above 3; odd types every face
// PieceGap inside), with curved parts cut into `segments` per full circle. Every vertex lies
// on the exact surface. The mesh is closed, outward and edge-manifold with Euler
// characteristic 2; where the outline passes twice through one point, the two corners stay
// two vertices.
//
// The forms need room: for types 2 and above the height PolyminoZTop - PolyminoZBottom must be
// more than 2 ER (ER = PolyminoSquareSize / 10), and for 4, 5, 8 and 9 at least 3 ER, plus
// 2 PieceGap for odd types; below that the model's own solids cross and this mesh is not
// their union.
Mesh BuildPieceMesh(const PieceOutline& outline, const PolyminoSettings& settings,
                    int32_t segments);
