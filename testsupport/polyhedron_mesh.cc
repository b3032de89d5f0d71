/*
 * Reads a polyhedron out of model text and checks its geometry. Reader is a recursive-descent
 * parser whose cursor moves forward through one list, evaluating arithmetic as it goes;
 * ReadPolyhedron runs one for the points and then one for the faces. The resulting mesh feeds two
 * independent checks, of the enclosed volume and of the way the faces join along their edges.
 */
#include "testsupport/polyhedron_mesh.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace testsupport {

namespace {

// A cursor over the text of one list; every read skips blanks first.
struct Reader {
  std::string_view text;
  size_t at;
  // Held by reference, so the map has to outlive the reader.
  const std::map<std::string, double>& values;

  [[noreturn]] void Refuse(const char* what) const {
    throw std::runtime_error(std::string(what) + " at \"" + std::string(text.substr(at, 20)) +
                             "\"");
  }
  char Peek() {
    while (at < text.size() && text[at] == ' ') ++at;
    // The zero character stands for the end of the text; it matches no expected character, so a
    // truncated list ends in Refuse.
    return at < text.size() ? text[at] : '\0';
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at;
    return true;
  }
  void Expect(char c) {
    if (!Take(c)) Refuse((std::string("expected ") + c).c_str());
  }

  double Factor() {
    // The sign applies to the next factor only, so -2*3 is read as (-2)*3, and a doubled minus
    // cancels out.
    if (Take('-')) return -Factor();
    if (Take('(')) {
      double value = Sum();
      Expect(')');
      return value;
    }
    char c = Peek();
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      char* end = nullptr;
      double value = std::strtod(text.data() + at, &end);
      at = static_cast<size_t>(end - text.data());
      return value;
    }
    size_t start = at;
    while (at < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_')) {
      ++at;
    }
    if (at == start) Refuse("expected a number or a name");
    auto found = values.find(std::string(text.substr(start, at - start)));
    if (found == values.end()) {
      // Moves back to the start of the name so that the message quotes the name itself and not the
      // text after it.
      at = start;
      Refuse("unknown name");
    }
    return found->second;
  }
  double Product() {
    double value = Factor();
    // Looping instead of recursing keeps operators of equal rank left to right: 12/2*3 gives 18,
    // not 2. Sum does the same, so 8-3-2 gives 3.
    for (;;) {
      if (Take('*')) {
        value *= Factor();
      } else if (Take('/')) {
        value /= Factor();
      } else {
        return value;
      }
    }
  }
  double Sum() {
    double value = Product();
    for (;;) {
      if (Take('+')) {
        value += Product();
      } else if (Take('-')) {
        value -= Product();
      } else {
        return value;
      }
    }
  }
  // "[" item { "," item } "]", each item read by readItem.
  template <typename ReadItem>
  void List(ReadItem readItem) {
    Expect('[');
    // At least one item is read, so with the item readers used here an empty list is refused.
    do {
      readItem();
    } while (Take(','));
    Expect(']');
  }
};

size_t After(std::string_view text, std::string_view keyword) {
  size_t at = text.find(keyword);
  if (at == std::string_view::npos) {
    throw std::runtime_error("no " + std::string(keyword) + " in the text");
  }
  return at + keyword.size();
}

}  // namespace

PolyhedronMesh ReadPolyhedron(std::string_view text, const std::map<std::string, double>& values) {
  PolyhedronMesh mesh;
  Reader points{text, After(text, "points="), values};
  points.List([&] {
    std::array<double, 3> point;
    points.Expect('[');
    for (size_t axis = 0; axis < 3; ++axis) {
      if (axis > 0) points.Expect(',');
      point[axis] = points.Sum();
    }
    points.Expect(']');
    mesh.points.push_back(point);
  });
  // The points must be complete by now, because each index is checked against their number.
  Reader faces{text, After(text, "faces="), values};
  faces.List([&] {
    std::vector<int> face;
    faces.List([&] {
      double index = faces.Sum();
      if (index < 0 || index >= static_cast<double>(mesh.points.size())) {
        faces.Refuse("point index out of range");
      }
      face.push_back(static_cast<int>(index));
    });
    mesh.faces.push_back(std::move(face));
  });
  return mesh;
}

double SignedVolume(const PolyhedronMesh& mesh) {
  double sixfold = 0;
  for (const std::vector<int>& face : mesh.faces) {
    const auto& a = mesh.points[face[0]];
    // A face of points 0, 1, 2, 3 becomes the triangles 0, 1, 2 and 0, 2, 3. The fan needs a face
    // with at least one point.
    for (size_t k = 1; k + 1 < face.size(); ++k) {
      const auto& b = mesh.points[face[k]];
      const auto& c = mesh.points[face[k + 1]];
      // The determinant of a, b and c is six times the signed volume of the tetrahedron they form
      // with the origin. On a closed surface the parts outside the solid cancel, so the origin may
      // lie anywhere. For (1,0,0), (0,1,0), (0,0,1) it is 1, a volume of 1/6.
      sixfold += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                 a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
  }
  return sixfold / 6;
}

bool IsClosedAndConsistent(const PolyhedronMesh& mesh) {
  std::map<std::pair<int, int>, int> directedEdges;
  for (const std::vector<int>& face : mesh.faces) {
    for (size_t k = 0; k < face.size(); ++k) {
      // The remainder joins the last point back to the first: the face 0, 1, 2 yields the edges
      // 0-1, 1-2 and 2-0.
      ++directedEdges[{face[k], face[(k + 1) % face.size()]}];
    }
  }
  for (const auto& [edge, count] : directedEdges) {
    auto reverse = directedEdges.find({edge.second, edge.first});
    // A count above one means that two faces run along the edge the same way, so one of them is
    // turned over; a missing reverse means a hole. A mesh without faces passes.
    if (count != 1 || reverse == directedEdges.end() || reverse->second != 1) return false;
  }
  return true;
}

}  // namespace testsupport
