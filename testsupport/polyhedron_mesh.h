// Test support: a polyhedron of a generated model, evaluated for sample settings, so that
// tests can check its shape and orientation instead of its text.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct PolyhedronMesh {
  std::vector<std::array<double, 3>> points;
  std::vector<std::vector<int>> faces;
};

// Reads the first "points=[...]" and "faces=[...]" lists of text. Coordinates are expressions
// of numbers and names with + - * / and parentheses; every name must be in values. Throws
// std::runtime_error on text it cannot read.
PolyhedronMesh ReadPolyhedron(std::string_view text, const std::map<std::string, double>& values);

// The volume enclosed by the faces, each split into a fan of triangles: positive when every
// face lists its points counter-clockwise seen from outside, negative when clockwise.
double SignedVolume(const PolyhedronMesh& mesh);

// Whether every edge is shared by exactly two faces that run along it in opposite directions,
// so that the surface is closed and all faces turn the same way.
bool IsClosedAndConsistent(const PolyhedronMesh& mesh);

}  // namespace testsupport
