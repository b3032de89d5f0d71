// Test support: the properties every mesh that leaves a builder must have, checked on the
// mesh itself.
#pragma once

#include <string>

#include "mesh/mesh.h"

namespace testsupport {

struct MeshReport {
  // Every edge in exactly two triangles, running along it in opposite directions.
  bool closed = false;
  // Faults found, one line each ("edge 3-4 in 1 triangle", "triangle 7 degenerate", ...);
  // empty for a sound mesh.
  std::string faults;
  double volume = 0;   // signed: positive when the triangles face outwards
  int euler = 0;       // vertices - edges + triangles
  int components = 0;  // parts joined through shared edges
};

MeshReport CheckMesh(const mesh::Mesh& mesh);

// Pairs of triangles that share no vertex and yet touch or cross, found with exact
// predicates on the coordinates rounded to a grid of 2^-20; the first few, one line each,
// or empty. Compares every pair: meant for meshes of a few thousand triangles.
std::string SelfIntersections(const mesh::Mesh& mesh);

// The checks a builder's mesh must pass: closed, outward (positive volume), one part with
// Euler characteristic 2 (a sphere's topology), no self-intersection when asked. Empty when
// it passes, else what failed.
std::string SolidFaults(const mesh::Mesh& mesh, bool checkIntersections = true);

// A cube of the given side with its lowest corner at `at`, triangles counter-clockwise seen
// from outside: the smallest sound solid, for the tests of the checks themselves.
mesh::Mesh CubeMesh(mesh::Vec3 at, double side);

}  // namespace testsupport
