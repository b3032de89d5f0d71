/*
 * Builds the grouped form of a puzzle and looks for cheap proofs that it has no solution.
 * MakePuzzle gathers pieces into types by canonical form, pairs one-sided types with their mirror
 * images and orders the region's cells so that its longest extent varies slowest.
 * QuickImpossibility takes that puzzle and tests total area, the areas of connected parts,
 * colourings and the fit of each type, returning the first reason found. An empty result means
 * that no test objected, not that a solution exists.
 */
#include "polysolve/puzzle.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <vector>

#include "polysolve/colourings.h"
#include "textscan/limits.h"

namespace polysolve {

using pieces::DrawingCell;

// Both corners are inclusive and start from the first cell, so cells must not be empty.
CellBox BoxOf(const std::vector<DrawingCell>& cells) {
  CellBox box = {cells[0], cells[0]};
  for (const DrawingCell& cell : cells) {
    box.low = {std::min(box.low.row, cell.row), std::min(box.low.column, cell.column),
               std::min(box.low.layer, cell.layer)};
    box.high = {std::max(box.high.row, cell.row), std::max(box.high.column, cell.column),
                std::max(box.high.layer, cell.layer)};
  }
  return box;
}

std::array<int32_t, 3> AxesInSpace(const std::vector<DrawingCell>& region) {
  if (region.empty()) return {2, 1, 0};  // no extent to weigh
  std::array<int32_t, 3> low = {INT32_MAX, INT32_MAX, INT32_MAX};
  std::array<int32_t, 3> high = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (DrawingCell cell : region) {
    std::array<int32_t, 3> point = Coordinates(cell);
    for (int32_t a = 0; a < 3; ++a) {
      low[a] = std::min(low[a], point[a]);
      high[a] = std::max(high[a], point[a]);
    }
  }
  std::array<int32_t, 3> slowest = {2, 1, 0};
  // The sort is stable, so axes of equal extent keep the order 2, 1, 0. Extents of 3, 5 and 3 on
  // axes 0, 1 and 2 give {1, 2, 0}.
  std::stable_sort(slowest.begin(), slowest.end(),
                   [&](int32_t a, int32_t b) { return high[a] - low[a] > high[b] - low[b]; });
  return slowest;
}

namespace {

// Orders the region's cells of a puzzle in space along its axes, the longest slowest.
void OrderInSpace(std::vector<DrawingCell>& region) {
  const std::array<int32_t, 3> slowest = AxesInSpace(region);
  std::sort(region.begin(), region.end(), [&](DrawingCell a, DrawingCell b) {
    std::array<int32_t, 3> pa = Coordinates(a), pb = Coordinates(b);
    for (int32_t axis : slowest) {
      if (pa[axis] != pb[axis]) return pa[axis] < pb[axis];
    }
    return false;
  });
}

}  // namespace

Puzzle MakePuzzle(const std::vector<std::vector<DrawingCell>>& pieces,
                  const std::vector<DrawingCell>& region, bool oneSided, Grid grid) {
  Puzzle puzzle;
  puzzle.grid = grid;
  // A solid piece cannot be turned over into its mirror image, so cubic puzzles are one-sided
  // whatever the caller asked.
  oneSided = oneSided || grid == Grid::Cubic;
  puzzle.oneSided = oneSided;
  puzzle.pieceCount = static_cast<int32_t>(pieces.size());
  // Runs parallel to puzzle.types: canonical[k] is the form of types[k], which lets a position
  // found here index the types.
  std::vector<Shape> canonical;
  for (int32_t i = 0; i < puzzle.pieceCount; ++i) {
    Shape shape = Normalized(pieces[i]);
    puzzle.pieceArea += static_cast<int32_t>(shape.size());
    Shape form = CanonicalForm(shape, oneSided, grid);
    auto known = std::find(canonical.begin(), canonical.end(), form);
    if (known == canonical.end()) {
      canonical.push_back(std::move(form));
      // The type keeps the shape of its first piece as drawn, not the canonical form. Types are
      // thus numbered by first appearance, and their piece indices ascend.
      puzzle.types.push_back({std::move(shape), {i}});
    } else {
      puzzle.types[known - canonical.begin()].pieces.push_back(i);
    }
  }

  if (oneSided) {
    for (const PieceType& type : puzzle.types) {
      // A type that is its own mirror image finds itself here.
      auto partner = std::find(
          canonical.begin(), canonical.end(),
          CanonicalForm(Transformed(type.shape, MirrorTransform(grid), grid), true, grid));
      // The mapping is kept only if reflection turns the whole set of pieces into itself. Three
      // pieces of one hand and two of the other, or a missing partner, leave mirrorType empty.
      if (partner == canonical.end() ||
          puzzle.types[partner - canonical.begin()].pieces.size() != type.pieces.size()) {
        puzzle.mirrorType.clear();
        break;
      }
      puzzle.mirrorType.push_back(static_cast<int32_t>(partner - canonical.begin()));
    }
  }

  puzzle.region = region;
  // Sorting first brings duplicates together, since unique drops only adjacent equals.
  std::sort(puzzle.region.begin(), puzzle.region.end());
  puzzle.region.erase(std::unique(puzzle.region.begin(), puzzle.region.end()), puzzle.region.end());
  if (grid == Grid::Cubic) {
    OrderInSpace(puzzle.region);
  } else if (!puzzle.region.empty()) {
    // The sort above compares rows first, so the first and last cells hold the extreme rows;
    // columns need a scan.
    int32_t minRow = puzzle.region.front().row, maxRow = puzzle.region.back().row;
    int32_t minColumn = puzzle.region[0].column, maxColumn = minColumn;
    for (const DrawingCell& cell : puzzle.region) {
      minColumn = std::min(minColumn, cell.column);
      maxColumn = std::max(maxColumn, cell.column);
    }
    // A region of 3 rows and 10 columns compares 9 with 2 and is ordered column by column; a
    // square one keeps its row order.
    if (maxColumn - minColumn > maxRow - minRow) {
      std::sort(puzzle.region.begin(), puzzle.region.end(), [](DrawingCell a, DrawingCell b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
      });
    }
  }
  return puzzle;
}

namespace {

// The region's parts: cells joined through their sides. Returns the area of each part.
std::vector<int32_t> PartAreas(const std::vector<DrawingCell>& region) {
  std::vector<DrawingCell> sorted = region;
  // The binary search for neighbours below needs this order, which the puzzle's own region may not
  // have.
  std::sort(sorted.begin(), sorted.end());
  std::vector<bool> seen(sorted.size(), false);
  std::vector<int32_t> areas;
  for (size_t start = 0; start < sorted.size(); ++start) {
    if (seen[start]) continue;
    seen[start] = true;
    std::vector<size_t> open = {start};
    int32_t area = 0;
    while (!open.empty()) {
      DrawingCell cell = sorted[open.back()];
      open.pop_back();
      ++area;
      const DrawingCell neighbours[6] = {
          {cell.row - 1, cell.column, cell.layer}, {cell.row + 1, cell.column, cell.layer},
          {cell.row, cell.column - 1, cell.layer}, {cell.row, cell.column + 1, cell.layer},
          {cell.row, cell.column, cell.layer - 1}, {cell.row, cell.column, cell.layer + 1}};
      for (DrawingCell next : neighbours) {
        auto at = std::lower_bound(sorted.begin(), sorted.end(), next);
        // lower_bound gives the first cell not less than next, which may be a different one, hence
        // the comparison.
        if (at == sorted.end() || *at != next) continue;
        size_t index = static_cast<size_t>(at - sorted.begin());
        if (!seen[index]) {
          // Marked when pushed, not when popped, so a cell reached from two neighbours is counted
          // once.
          seen[index] = true;
          open.push_back(index);
        }
      }
    }
    areas.push_back(area);
  }
  return areas;
}

std::vector<GridCell> GridCells(const std::vector<DrawingCell>& cells) {
  std::vector<GridCell> grid;
  // The column goes first here, whereas DrawingCell starts with the row.
  for (const DrawingCell& cell : cells) grid.push_back({cell.column, cell.row, cell.layer});
  return grid;
}

// Whether the shape fits into the region somewhere, turned as allowed.
bool FitsSomewhere(const Shape& shape, const std::vector<DrawingCell>& sortedRegion, bool oneSided,
                   Grid grid) {
  // In any placement the orientation's first cell lies on some region cell, so trying each cell as
  // anchor misses none. The region must be in DrawingCell's own order for the binary search.
  for (const Shape& orientation : Orientations(shape, oneSided, grid)) {
    for (DrawingCell anchor : sortedRegion) {
      // Put the orientation's first cell on the anchor.
      int32_t dRow = anchor.row - orientation[0].row;
      int32_t dColumn = anchor.column - orientation[0].column;
      int32_t dLayer = anchor.layer - orientation[0].layer;
      bool fits = std::all_of(orientation.begin(), orientation.end(), [&](DrawingCell cell) {
        return std::binary_search(
            sortedRegion.begin(), sortedRegion.end(),
            DrawingCell{cell.row + dRow, cell.column + dColumn, cell.layer + dLayer});
      });
      if (fits) return true;
    }
  }
  return false;
}

}  // namespace

std::string QuickImpossibility(const Puzzle& puzzle, const std::vector<std::string>& names,
                               bool stripes) {
  int32_t regionArea = static_cast<int32_t>(puzzle.region.size());
  // Later steps rely on equal areas: the colouring and part tests assume that the pieces fill the
  // region exactly.
  if (regionArea != puzzle.pieceArea) {
    return "the pieces cover " + std::to_string(puzzle.pieceArea) + " cells and the region has " +
           std::to_string(regionArea);
  }
  // Every part of the region is filled by some of the pieces, so its area is a sum of some of
  // their areas.
  std::vector<bool> sums(static_cast<size_t>(regionArea) + 1, false);
  sums[0] = true;
  for (const PieceType& type : puzzle.types) {
    for (size_t copy = 0; copy < type.pieces.size(); ++copy) {
      // Runs downwards so that each copy is used at most once. Upwards, a single piece of 3 cells
      // would set sums[3] and then sums[6] from it.
      for (int32_t s = regionArea; s >= static_cast<int32_t>(type.shape.size()); --s) {
        if (sums[s - type.shape.size()]) sums[s] = true;
      }
    }
  }
  for (int32_t area : PartAreas(puzzle.region)) {
    // Pieces of 4 and 5 cells reach the sums 0, 4, 5 and 9, so a region split into parts of 3 and
    // 6 is rejected.
    if (!sums[area]) {
      return "a part of the region has " + std::to_string(area) +
             " cells, which no set of the pieces covers";
    }
  }
  std::vector<GridCell> region = GridCells(puzzle.region);
  std::vector<ColouringPiece> colouringPieces;
  for (const PieceType& type : puzzle.types) {
    ColouringPiece& piece = colouringPieces.emplace_back();
    piece.copies = static_cast<int32_t>(type.pieces.size());
    for (const Shape& orientation : Orientations(type.shape, puzzle.oneSided, puzzle.grid)) {
      piece.orientations.push_back(GridCells(orientation));
    }
  }
  if (std::string reason = ChessboardImpossibility(region, colouringPieces); !reason.empty()) {
    return reason;
  }

  // MakePuzzle may have ordered the region by column or along its axes in space, which would break
  // FitsSomewhere's binary search.
  std::vector<DrawingCell> sortedRegion = puzzle.region;
  std::sort(sortedRegion.begin(), sortedRegion.end());
  for (size_t t = 0; t < puzzle.types.size(); ++t) {
    if (!FitsSomewhere(puzzle.types[t].shape, sortedRegion, puzzle.oneSided, puzzle.grid)) {
      // names is indexed by piece number; the type's first piece speaks for all its copies.
      return "piece " + names[puzzle.types[t].pieces[0]] + " fits nowhere in the region";
    }
  }
  return stripes ? StripeImpossibility(region, colouringPieces) : "";
}

}  // namespace polysolve
