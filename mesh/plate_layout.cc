#include "mesh/plate_layout.h"

#include <algorithm>
#include <numeric>

namespace mesh {

std::optional<std::vector<Vec3>> LayOutOnBed(const std::vector<Box>& boxes, double spacing,
                                             Bed bed) {
  auto depth = [&](size_t i) { return boxes[i].max.y - boxes[i].min.y; };
  auto width = [&](size_t i) { return boxes[i].max.x - boxes[i].min.x; };
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return depth(a) > depth(b); });

  // Shelves: each row is as deep as its first (deepest) box, and boxes are spacing apart,
  // so the pieces in them are at least that far apart too.
  std::vector<Vec3> corner(boxes.size());  // where each box's lower-left corner goes
  double x = 0, y = 0, rowDepth = 0, usedWidth = 0;
  bool rowEmpty = true;
  for (size_t i : order) {
    if (!rowEmpty && x + spacing + width(i) > bed.width) {
      y += rowDepth + spacing;
      x = 0;
      rowDepth = 0;
      rowEmpty = true;
    }
    if (!rowEmpty) x += spacing;
    if (x + width(i) > bed.width) return std::nullopt;
    corner[i] = {x, y, 0};
    x += width(i);
    usedWidth = std::max(usedWidth, x);
    rowDepth = std::max(rowDepth, depth(i));
    rowEmpty = false;
  }
  const double usedDepth = y + rowDepth;
  if (usedDepth > bed.depth) return std::nullopt;

  const Vec3 margin{(bed.width - usedWidth) / 2, (bed.depth - usedDepth) / 2, 0};
  std::vector<Vec3> offsets(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) offsets[i] = corner[i] + margin - boxes[i].min;
  return offsets;
}

}  // namespace mesh
