// The tray as a triangle mesh: the solid that traygen's model describes, built face by face
// from the region's outlines (see tray_mesh.md).
#pragma once

#include <string>
#include <vector>

#include "mesh/mesh.h"
#include "pieces/finger_notches.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"

namespace mesh {

// Whether the tray's model makes no solid that BuildTrayMesh can build for these settings,
// and why (mesh/fault.h): PolyminoSquareSize, TrayWall, TrayFloor and TrayDepth
// must be above 0, and TrayGap above 0 (without a gap the cavity's cells that meet at a
// corner would meet there at a bare line) and below half a cell (or the islands vanish);
// for a region of one part, the outside's gaps between cells (a cell less two gaps wide)
// must stay wider than two walls, or the wall would close them; and a finger notch, of half
// a cell's radius, must not just touch the outside of a wall as thick as that radius.
bool TrayMeshFault(const pieces::TraySettings& settings, const pieces::TrayRegion& region,
                   std::string* err);

// The tray in the coordinates of traygen's model, with curved faces cut into `segments`
// per full circle as OpenSCAD's $fn does: closed, outward, edge-manifold, one part, of
// genus 0. The region and the notches are in cell units, as FindTrayRegion and
// PlaceFingerNotches give them; the region must not be empty and must pass TrayMeshFault.
// Puts the tray into *tray and returns true, or returns false with the reason in *err when
// the notches and the cavity's outlines do not meet as the construction needs (where a
// notch finds no edge of the cavity to cut into, or the rim does not close).
bool BuildTrayMesh(const pieces::TraySettings& settings, const pieces::TrayRegion& region,
                   const std::vector<pieces::FingerNotch>& notches, int segments, Mesh* tray,
                   std::string* err);

}  // namespace mesh
