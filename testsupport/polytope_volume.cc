#include "testsupport/polytope_volume.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace testsupport {

namespace {

using Vec = std::array<double, 3>;

constexpr double Eps = 1e-9;

Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The half-spaces with unit normals, each plane once.
std::vector<HalfSpace> Normalised(std::span<const HalfSpace> halfSpaces) {
  std::vector<HalfSpace> planes;
  for (const HalfSpace& h : halfSpaces) {
    double length = std::sqrt(Dot(h.normal, h.normal));
    HalfSpace unit = {{h.normal[0] / length, h.normal[1] / length, h.normal[2] / length},
                      h.offset / length};
    bool known = std::any_of(planes.begin(), planes.end(), [&](const HalfSpace& p) {
      return std::fabs(Dot(p.normal, unit.normal) - 1) < Eps &&
             std::fabs(p.offset - unit.offset) < Eps;
    });
    if (!known) planes.push_back(unit);
  }
  return planes;
}

}  // namespace

// Every corner is where three planes meet and no half-space is violated. The volume is the
// sum, over the faces, of the pyramids from a point inside to each face: area times the
// face's distance from that point, over 3.
double ConvexPolytopeVolume(std::span<const HalfSpace> halfSpaces) {
  std::vector<HalfSpace> planes = Normalised(halfSpaces);
  size_t n = planes.size();
  std::vector<Vec> corners;
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      Vec ij = Cross(planes[i].normal, planes[j].normal);
      for (size_t k = j + 1; k < n; ++k) {
        double det = Dot(ij, planes[k].normal);
        if (std::fabs(det) < Eps) continue;
        // Cramer's rule for the point on all three planes.
        Vec jk = Cross(planes[j].normal, planes[k].normal);
        Vec ki = Cross(planes[k].normal, planes[i].normal);
        Vec p;
        for (int a = 0; a < 3; ++a) {
          p[a] = (planes[i].offset * jk[a] + planes[j].offset * ki[a] + planes[k].offset * ij[a]) /
                 det;
        }
        bool inside = std::all_of(planes.begin(), planes.end(), [&](const HalfSpace& h) {
          return Dot(h.normal, p) <= h.offset + Eps;
        });
        bool known = std::any_of(corners.begin(), corners.end(), [&](const Vec& c) {
          Vec d = Sub(c, p);
          return Dot(d, d) < Eps * Eps;
        });
        if (inside && !known) corners.push_back(p);
      }
    }
  }
  if (corners.size() < 4) return 0;
  Vec centre = {0, 0, 0};
  for (const Vec& c : corners) {
    for (int a = 0; a < 3; ++a) centre[a] += c[a] / static_cast<double>(corners.size());
  }

  double volume = 0;
  for (const HalfSpace& h : planes) {
    std::vector<Vec> face;
    for (const Vec& c : corners) {
      if (std::fabs(Dot(h.normal, c) - h.offset) < Eps) face.push_back(c);
    }
    if (face.size() < 3) continue;
    Vec middle = {0, 0, 0};
    for (const Vec& c : face) {
      for (int a = 0; a < 3; ++a) middle[a] += c[a] / static_cast<double>(face.size());
    }
    // Order the face's corners by their angle around its middle, seen along the normal.
    Vec e1 = Sub(face[0], middle);
    Vec e2 = Cross(h.normal, e1);
    std::sort(face.begin(), face.end(), [&](const Vec& a, const Vec& b) {
      Vec da = Sub(a, middle), db = Sub(b, middle);
      return std::atan2(Dot(da, e2), Dot(da, e1)) < std::atan2(Dot(db, e2), Dot(db, e1));
    });
    double area = 0;
    for (size_t i = 0; i < face.size(); ++i) {
      area +=
          Dot(h.normal, Cross(Sub(face[i], middle), Sub(face[(i + 1) % face.size()], middle))) / 2;
    }
    volume += area * (h.offset - Dot(h.normal, centre)) / 3;
  }
  return volume;
}

}  // namespace testsupport
