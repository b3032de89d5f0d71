// Volume of a bounded convex polytope given as the intersection of half-spaces. The render
// tests use it for the small corner pieces of rounded models, where a polygonal sphere or
// cylinder meets a chamfered body and no closed form is at hand.
#pragma once

#include <array>
#include <span>

namespace testsupport {

// The points p with normal . p <= offset.
struct HalfSpace {
  std::array<double, 3> normal;
  double offset;
};

// 0 for an empty or flat intersection. The intersection must be bounded.
double ConvexPolytopeVolume(std::span<const HalfSpace> halfSpaces);

}  // namespace testsupport
