/*
 * Packs bounding boxes in rows and turns the result into one move per solid. LayOutOnBed tries
 * three turning policies, has Shelve pack the boxes for each, keeps the smallest result and
 * centres it. Place later applies a placement to the mesh itself, and must turn in the same
 * direction as Turned does for the box. BedNeeded searches for a size by running LayOutOnBed again
 * and again, so its answer follows the same packing.
 */
#include "mesh/plate_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mesh {

namespace {

struct Shelves {
  std::vector<Vec3> corner;  // where each box's lower-left corner goes
  double width = 0, depth = 0;
};

// Shelves: each row is as deep as its first (deepest) box, and boxes are spacing apart, so
// the solids in them are at least that far apart too.
std::optional<Shelves> Shelve(const std::vector<Box>& boxes, double spacing, Bed bed) {
  auto depth = [&](size_t i) { return boxes[i].max.y - boxes[i].min.y; };
  auto width = [&](size_t i) { return boxes[i].max.x - boxes[i].min.x; };
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices leaves the boxes in the caller's order, and the stable sort keeps boxes of
  // equal depth in that order too.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return depth(a) > depth(b); });
  Shelves shelves;
  shelves.corner.resize(boxes.size());
  double x = 0, y = 0, rowDepth = 0;
  bool rowEmpty = true;
  for (size_t i : order) {
    // Spacing counts only between neighbours, not at the bed's edges: two boxes 100 wide share a
    // row on a bed of 200 with spacing 0, but with spacing 1 they need 201 and the second starts a
    // new row.
    if (!rowEmpty && x + spacing + width(i) > bed.width) {
      y += rowDepth + spacing;
      x = 0;
      rowDepth = 0;
      rowEmpty = true;
    }
    if (!rowEmpty) x += spacing;
    // A box that would overflow a started row has already moved to x = 0, so this refuses only a
    // box wider than the whole bed.
    if (x + width(i) > bed.width) return std::nullopt;
    shelves.corner[i] = {x, y, 0};
    x += width(i);
    shelves.width = std::max(shelves.width, x);
    rowDepth = std::max(rowDepth, depth(i));
    rowEmpty = false;
  }
  shelves.depth = y + rowDepth;
  if (shelves.depth > bed.depth) return std::nullopt;
  return shelves;
}

enum class Turning { None, Wide, Deep };

bool TurnsFor(const Box& box, Turning turning) {
  const double w = box.max.x - box.min.x, d = box.max.y - box.min.y;
  return (turning == Turning::Wide && d > w) || (turning == Turning::Deep && w > d);
}

}  // namespace

void Place(Mesh& mesh, const Placement& placement) {
  if (placement.turned) {
    for (Vec3& v : mesh.vertices) v = {-v.y, v.x, v.z};
  }
  mesh.Translate(placement.offset);
}

Box Turned(const Box& box) {
  return {{-box.max.y, box.min.x, box.min.z}, {-box.min.y, box.max.x, box.max.z}};
}

std::optional<std::vector<Placement>> LayOutOnBed(const std::vector<Box>& boxes, double spacing,
                                                  Bed bed) {
  std::optional<Shelves> best;
  std::vector<bool> bestTurns;
  size_t bestTurnCount = 0;
  for (Turning turning : {Turning::None, Turning::Wide, Turning::Deep}) {
    std::vector<Box> placed = boxes;
    std::vector<bool> turns(boxes.size());
    size_t turnCount = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      turns[i] = TurnsFor(boxes[i], turning);
      if (turns[i]) placed[i] = Turned(boxes[i]), ++turnCount;
    }
    std::optional<Shelves> shelves = Shelve(placed, spacing, bed);
    if (!shelves) continue;
    const double area = shelves->width * shelves->depth;
    if (best) {
      const double bestArea = best->width * best->depth;
      // None is tried first with no turns, so a turned layout must be strictly smaller to replace
      // it.
      if (area > bestArea || (area == bestArea && turnCount >= bestTurnCount)) continue;
    }
    best = std::move(shelves);
    bestTurns = std::move(turns);
    bestTurnCount = turnCount;
  }
  if (!best) return std::nullopt;

  const Vec3 margin{(bed.width - best->width) / 2, (bed.depth - best->depth) / 2, 0};
  std::vector<Placement> placements(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box box = bestTurns[i] ? Turned(boxes[i]) : boxes[i];
    // Subtracting the minimum of the box as turned matches Place, which turns before it moves. The
    // corner and margin have z = 0, so this also brings the lowest point to 0.
    placements[i] = {bestTurns[i], best->corner[i] + margin - box.min};
  }
  return placements;
}

Bed BedNeeded(const std::vector<Box>& boxes, double spacing, Bed bed) {
  // Whole millimetres, kept from rounding a hair's breadth up into the next one.
  auto whole = [](double mm) { return std::max(1.0, std::ceil(mm - 1e-9)); };
  auto scaled = [&](double s) { return Bed{whole(bed.width * s), whole(bed.depth * s)}; };
  auto fits = [&](Bed b) { return LayOutOnBed(boxes, spacing, b).has_value(); };
  double low = 0, high = 1;
  while (!fits(scaled(high))) low = high, high *= 2;
  // Throughout, high is a scale that fitted and low is 0 or one that was refused.
  for (int step = 0; step < 40; ++step) {
    const double middle = (low + high) / 2;
    (fits(scaled(middle)) ? high : low) = middle;
  }
  Bed needed = scaled(high);
  // Then each side as short as it goes with the other one kept: the longest that was tried
  // and refused below, the shortest that fits above.
  for (double Bed::*side : {&Bed::width, &Bed::depth}) {
    double refused = 0;
    while (needed.*side - refused > 1) {
      Bed shorter = needed;
      // Both bounds are whole and more than 1 apart, so the floor lies strictly between them: 0
      // and 201 try 100.
      shorter.*side = std::floor((refused + needed.*side) / 2);
      if (fits(shorter)) {
        needed = shorter;
      } else {
        refused = shorter.*side;
      }
    }
  }
  return needed;
}

}  // namespace mesh
