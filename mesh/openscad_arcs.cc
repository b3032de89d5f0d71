/*
 * Turns segment counts into facets per quarter turn, and angles into points and cosines, with
 * exact values put in where the library's cosine would be slightly off.
 */
#include "mesh/openscad_arcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mesh {

namespace {

// cos(x degrees) for 0 < x <= 60 as OpenSCAD works it out: exact at 30, 45 and 60 degrees,
// elsewhere the cosine of x times the radians of a degree.
double CosDegrees(double x) {
  if (x == 30) return std::numbers::sqrt3 / 2;
  if (x == 45) return std::numbers::sqrt2 / 2;
  if (x == 60) return 0.5;
  return std::cos(x * (std::numbers::pi / 180));
}

}  // namespace

int32_t QuarterSegments(int32_t segments) { return segments <= 4 ? 1 : (segments + 3) / 4; }

int64_t OffsetQuarterSteps(double r, int n) {
  const double pi = std::numbers::pi;
  double tolerance = r * (1 - CosDegrees(180.0 / n));
  // At n = 3 the tolerance r / 2 is capped to r / 4, so steps comes to about 4.35 and its quarter,
  // 1.09, rounds to 1.
  if (tolerance > r * 0.25) tolerance = r * 0.25;
  const double steps = pi / std::acos(1 - tolerance / r);
  return std::max<int64_t>(1, static_cast<int64_t>(steps / (pi * 2) * std::atan2(1.0, 0.0) + 0.5));
}

int32_t SmoothCornerSegments(int32_t segments) {
  return std::max<int32_t>(1, (std::max<int32_t>(segments, 3) + 1) / 4);
}

Point2 Turn(int64_t i, int n) {
  i %= n;
  // The remainder keeps the sign of i: at n = 6, -1 becomes 5, so the table index below is never
  // negative.
  if (i < 0) i += n;
  if (4 * i % n == 0) {
    constexpr Point2 quarters[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    return quarters[4 * i / n];
  }
  const double a = 2 * std::numbers::pi * static_cast<double>(i) / n;
  return {std::cos(a), std::sin(a)};
}

std::vector<double> QuarterCosines(int32_t q) {
  std::vector<double> cosines(static_cast<size_t>(q) + 1);
  for (int32_t i = 0; i <= q; ++i) {
    // In doubles cos(pi / 2) comes out near 6e-17, not 0.
    cosines[i] = i == q ? 0.0 : std::cos(std::numbers::pi / 2 * i / q);
  }
  return cosines;
}

}  // namespace mesh
