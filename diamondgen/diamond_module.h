// The Diamond() module: one cell of a diamond piece, defined once ahead of its placements.
#pragma once

// Writes the module in terms of the header's variables HG, SIZE, EDGE, IBH and TBH: the
// faceted polyhedron, or with smooth the rounded variant built from three extrusions.
void WriteDiamondModule(bool smooth);
