// The printable solid of one traced piece, as a closed triangle mesh: the solid that
// piecegen's model of the piece describes once rendered, built directly from the outline.
// The construction of each form is described in piece_mesh.md.
#pragma once

#include <cstdint>
#include <string>

#include "mesh/mesh.h"
#include "pieces/polymino_settings.h"
#include "pieces/trace_outline.h"

namespace mesh {

// The solid of the piece with the outline, in the form its PolyminoType gives (a plain prism
// for 1 and below, the chamfered body for 2 and 3, rounded edges above 3; odd types every face
// PieceGap inside), with curved parts cut into `segments` per full circle (QuarterSegments). Every
// vertex lies on the exact surface. The mesh is closed, outward and edge-manifold with Euler
// characteristic 2; where the outline passes twice through one point, the two corners stay
// two vertices.
// The settings must leave room for the form (PieceMeshFault).
Mesh BuildPieceMesh(const pieces::PieceOutline& outline, const pieces::PolyminoSettings& settings,
                    int32_t segments);

// Whether the settings leave no room for the form of their type (the fault convention of
// mesh/fault.h). They must give a cell wider than twice the inset of its corners (the form's
// er and gap), and a height PolyminoZTop - PolyminoZBottom, less twice the gap, above 0 for
// the prism, above 2 er where both levels are chamfered or both rounded (types 2, 3, 6, 7),
// and at least 3 er where one level is rounded and the other chamfered (4, 5 and 8 and up).
// Below that the model's own solids cross or reach past the chamfer, and the mesh would not
// be their union.
bool PieceMeshFault(const pieces::PolyminoSettings& settings, std::string* err);

}  // namespace mesh
