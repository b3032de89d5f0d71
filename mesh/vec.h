// Points and vectors in the plan (Point2) and in space (Vec3), with the few operations the
// builders share.
#pragma once

namespace mesh {

struct Point2 {
  double x, y;
};

inline Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }
inline Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
inline Point2 operator*(double s, Point2 a) { return {s * a.x, s * a.y}; }

// The cross product's z: positive when b turns counter-clockwise from a.
inline double Cross(Point2 a, Point2 b) { return a.x * b.y - a.y * b.x; }

struct Vec3 {
  double x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }

// A point of space seen from above.
inline Point2 PlanOf(Vec3 v) { return {v.x, v.y}; }

}  // namespace mesh
