// The pieces of a drawing and the measures of their outlines, found cell by cell: the
// expected volumes of the render tests come from these, not from the programs' outline walk.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// A drawing as rows of cell values, row 0 the first row of the file; 0 is empty.
using CellRows = std::vector<std::vector<int>>;

// The outer outline of one piece, in cells: the piece with every cell it encloses (empty or
// of another value) filled in, since only the outer outline becomes the solid.
struct OutlineMeasure {
  int64_t area = 0;       // cells
  int64_t perimeter = 0;  // cell sides
  int64_t convex = 0;     // outer corners; a point where two cells touch only diagonally has two
  int64_t concave = 0;    // inner corners
};

// One entry per piece: a set of cells of one value joined through their sides.
std::vector<OutlineMeasure> MeasurePieces(const CellRows& drawing);

// The groups of cells of exactly the given value joined through their sides.
int32_t CountGroups(const CellRows& drawing, int value);

}  // namespace testsupport
