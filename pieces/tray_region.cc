#include "pieces/tray_region.h"

#include <algorithm>
#include <span>
#include <utility>

#include "pieces/piece_scan.h"

namespace pieces {

namespace {

// The drawing with a frame of one empty cell around it, so that the flood fills never step
// out of bounds and the frame is the one outside from which the depths are counted.
class FramedDrawing {
 public:
  FramedDrawing(const int8_t* cells, int32_t width, int32_t height)
      : columns_(width + 2), rows_(height + 2), filled_(Size(), false) {
    for (int32_t r = 0; r < height; ++r) {
      for (int32_t c = 0; c < width; ++c) filled_[Index(r + 1, c + 1)] = cells[r * width + c] != 0;
    }
  }

  size_t Size() const { return static_cast<size_t>(columns_) * static_cast<size_t>(rows_); }
  size_t Index(int32_t r, int32_t c) const {
    return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
  }
  bool Inside(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < rows_ && c < columns_; }
  bool Filled(size_t index) const { return filled_[index]; }
  int32_t Columns() const { return columns_; }

 private:
  int32_t columns_, rows_;
  std::vector<bool> filled_;
};

struct Step {
  int32_t dr, dc;
};
constexpr Step Sides[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
constexpr Step SidesAndCorners[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                    {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// Gives depth to the cell (r, c) and to every cell of its kind (piece or empty) joined to it
// and not yet reached: piece cells through sides and corners, empty cells through sides.
// Appends every cell it reaches to reached.
void Flood(const FramedDrawing& drawing, std::vector<int32_t>& depths, int32_t r, int32_t c,
           int32_t depth, std::vector<std::pair<int32_t, int32_t>>& reached) {
  const bool filled = drawing.Filled(drawing.Index(r, c));
  const std::span<const Step> steps =
      filled ? std::span<const Step>(SidesAndCorners) : std::span<const Step>(Sides);
  size_t next = reached.size();
  depths[drawing.Index(r, c)] = depth;
  reached.push_back({r, c});
  // The cells reached by this fill are its own work list.
  for (; next < reached.size(); ++next) {
    const auto [pr, pc] = reached[next];
    for (const Step& step : steps) {
      const int32_t nr = pr + step.dr, nc = pc + step.dc;
      if (!drawing.Inside(nr, nc)) continue;
      const size_t index = drawing.Index(nr, nc);
      if (depths[index] >= 0 || drawing.Filled(index) != filled) continue;
      depths[index] = depth;
      reached.push_back({nr, nc});
    }
  }
}

}  // namespace

std::vector<int32_t> NestingDepths(const int8_t* cells, int32_t width, int32_t height) {
  const FramedDrawing drawing(cells, width, height);
  std::vector<int32_t> framedDepths(drawing.Size(), -1);
  std::vector<std::pair<int32_t, int32_t>> level;
  Flood(drawing, framedDepths, 0, 0, 0, level);
  // Every group of one kind is reached from the group around it through a side (its topmost
  // cell's upper neighbour belongs to that group), so each level is the set of unreached
  // cells beside the previous one, with everything joined to them.
  for (int32_t depth = 1; !level.empty(); ++depth) {
    std::vector<std::pair<int32_t, int32_t>> next;
    for (const auto& [r, c] : level) {
      for (const Step& step : Sides) {
        const int32_t nr = r + step.dr, nc = c + step.dc;
        if (drawing.Inside(nr, nc) && framedDepths[drawing.Index(nr, nc)] < 0) {
          Flood(drawing, framedDepths, nr, nc, depth, next);
        }
      }
    }
    level = std::move(next);
  }
  std::vector<int32_t> depths(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      depths[static_cast<size_t>(r * width + c)] = framedDepths[drawing.Index(r + 1, c + 1)];
    }
  }
  return depths;
}

TrayRegion FindTrayRegion(const int8_t* cells, int32_t width, int32_t height) {
  TrayRegion region;
  const std::vector<int32_t> depths = NestingDepths(cells, width, height);
  const int32_t deepest = depths.empty() ? 0 : *std::max_element(depths.begin(), depths.end());
  // The cells of depth k or more, for each k: a drawing of one value, traced by the tracer of
  // the pieces. An outline encloses just its group's cells: whatever a group surrounds lies
  // deeper and belongs to it. Where an outline passes twice through a point, the cell it
  // leaves out there is a shallower piece cell joined at that corner, outside the group.
  std::vector<int8_t> level(depths.size());
  for (int32_t k = 1; k <= deepest; ++k) {
    for (size_t i = 0; i < depths.size(); ++i) level[i] = depths[i] >= k ? 1 : 0;
    for (Piece& piece : FindPieces(level.data(), width, height, 1)) {
      if (k == 1) {
        region.parts.push_back(std::move(piece.outline));
      } else {
        region.inside.push_back(std::move(piece.outline));
        region.insideDepths.push_back(k);
      }
    }
  }
  bool first = true;
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      if (cells[r * width + c] == 0) continue;
      const int32_t x = c, y = height - 1 - r;
      if (first) {
        region.x0 = x, region.y0 = y, region.x1 = x + 1, region.y1 = y + 1;
        first = false;
      }
      region.x0 = std::min(region.x0, x);
      region.y0 = std::min(region.y0, y);
      region.x1 = std::max(region.x1, x + 1);
      region.y1 = std::max(region.y1, y + 1);
    }
  }
  return region;
}

}  // namespace pieces
