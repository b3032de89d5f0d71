#include "testsupport/piece_measure.h"

#include <cstddef>
#include <utility>

namespace testsupport {

namespace {

// The drawing with an empty frame of one cell around it, so that every cell has neighbours,
// and one mark per cell for the flood fills.
struct Grid {
  int rows, columns;
  std::vector<int> values;
  size_t Index(int r, int c) const {
    return static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
  }
  bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < columns; }
  int Value(int r, int c) const { return values[Index(r, c)]; }
};

Grid Framed(const CellRows& drawing) {
  Grid grid;
  grid.rows = static_cast<int>(drawing.size()) + 2;
  grid.columns = (drawing.empty() ? 0 : static_cast<int>(drawing[0].size())) + 2;
  grid.values.assign(static_cast<size_t>(grid.rows) * static_cast<size_t>(grid.columns), 0);
  for (int r = 0; r + 2 < grid.rows; ++r) {
    for (int c = 0; c + 2 < grid.columns; ++c)
      grid.values[grid.Index(r + 1, c + 1)] = drawing[r][c];
  }
  return grid;
}

struct Step {
  int dr, dc;
};
const std::vector<Step> Sides = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const std::vector<Step> SidesAndCorners = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                           {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// Sets marks to true for (r, c) and every cell reachable from it through cells that pass.
template <typename Pass>
void Flood(const Grid& grid, std::vector<bool>& marks, int r, int c, Pass pass,
           const std::vector<Step>& steps) {
  std::vector<std::pair<int, int>> pending = {{r, c}};
  marks[grid.Index(r, c)] = true;
  while (!pending.empty()) {
    auto [pr, pc] = pending.back();
    pending.pop_back();
    for (const Step& step : steps) {
      int nr = pr + step.dr, nc = pc + step.dc;
      if (grid.Inside(nr, nc) && !marks[grid.Index(nr, nc)] && pass(nr, nc)) {
        marks[grid.Index(nr, nc)] = true;
        pending.push_back({nr, nc});
      }
    }
  }
}

OutlineMeasure Measure(const Grid& grid, const std::vector<bool>& piece) {
  // The outside: every cell not of the piece that the frame reaches, stepping also
  // diagonally, since the outline lets the outside through where two cells of the piece
  // touch only at a corner. Whatever it does not reach is enclosed and filled.
  std::vector<bool> outside(grid.values.size(), false);
  Flood(
      grid, outside, 0, 0, [&](int r, int c) { return !piece[grid.Index(r, c)]; }, SidesAndCorners);
  auto filled = [&](int r, int c) { return !outside[grid.Index(r, c)]; };

  OutlineMeasure m;
  for (int r = 1; r + 1 < grid.rows; ++r) {
    for (int c = 1; c + 1 < grid.columns; ++c) {
      if (!filled(r, c)) continue;
      m.area += 1;
      for (const Step& side : Sides) m.perimeter += filled(r + side.dr, c + side.dc) ? 0 : 1;
    }
  }
  // Corners: at every grid point, the four cells around it.
  for (int r = 1; r < grid.rows; ++r) {
    for (int c = 1; c < grid.columns; ++c) {
      bool upperLeft = filled(r - 1, c - 1), upperRight = filled(r - 1, c);
      bool lowerLeft = filled(r, c - 1), lowerRight = filled(r, c);
      int count = upperLeft + upperRight + lowerLeft + lowerRight;
      if (count == 1) m.convex += 1;
      if (count == 3) m.concave += 1;
      if (count == 2 && upperLeft == lowerRight) m.convex += 2;
    }
  }
  return m;
}

}  // namespace

std::vector<OutlineMeasure> MeasurePieces(const CellRows& drawing) {
  Grid grid = Framed(drawing);
  std::vector<bool> done(grid.values.size(), false);
  std::vector<OutlineMeasure> measures;
  for (int r = 1; r + 1 < grid.rows; ++r) {
    for (int c = 1; c + 1 < grid.columns; ++c) {
      int value = grid.Value(r, c);
      if (value == 0 || done[grid.Index(r, c)]) continue;
      std::vector<bool> piece(grid.values.size(), false);
      Flood(
          grid, piece, r, c, [&](int nr, int nc) { return grid.Value(nr, nc) == value; }, Sides);
      for (size_t i = 0; i < piece.size(); ++i) done[i] = done[i] || piece[i];
      measures.push_back(Measure(grid, piece));
    }
  }
  return measures;
}

int32_t CountGroups(const CellRows& drawing, int value) {
  Grid grid = Framed(drawing);
  std::vector<bool> marks(grid.values.size(), false);
  int32_t groups = 0;
  for (int r = 1; r + 1 < grid.rows; ++r) {
    for (int c = 1; c + 1 < grid.columns; ++c) {
      if (grid.Value(r, c) != value || marks[grid.Index(r, c)]) continue;
      groups += 1;
      Flood(
          grid, marks, r, c, [&](int nr, int nc) { return grid.Value(nr, nc) == value; }, Sides);
    }
  }
  return groups;
}

}  // namespace testsupport
