#include "piecegen/inset_polyhedron.h"

#include "textscan/output.h"

using pieces::CornerInwardX;
using pieces::CornerInwardY;
using pieces::CornerInwardZ;
using pieces::DirectionOf;
using pieces::IsConcave;
using pieces::OutlineVertex;
using pieces::PieceOutline;

namespace {

// The terms after a coordinate, by whether it has an ER term, an HG term and the inward bit.
constexpr ShortText InsetTerms[2][2][2] = {
    {{MakeShortText(""), MakeShortText("")}, {MakeShortText("-HG"), MakeShortText("+HG")}},
    {{MakeShortText("-ER"), MakeShortText("+ER")},
     {MakeShortText("-ER-HG"), MakeShortText("+ER+HG")}},
};

char* PutInsetCoordinate(char* at, double value, bool inward, bool er, bool useHG) {
  return PutShortText(PutG(at, value), InsetTerms[er][useHG][inward]);
}

// Whether the edge that leaves the corner runs along x (directions 0 and 2).
bool LeavesAlongX(const OutlineVertex& vertex) { return DirectionOf(vertex.flags) % 2 == 0; }

// The same point at the bottom level and at the top level.
void WritePointPair(const OutlineVertex& v, double zBottom, double zTop, bool useHG, bool erX,
                    bool erY, bool erZ) {
  WriteInsetVertex(v.x, v.y, zBottom, v.flags + CornerInwardZ, useHG, erX, erY, erZ);
  WriteChar(',');
  WriteInsetVertex(v.x, v.y, zTop, v.flags, useHG, erX, erY, erZ);
}

// The points of one corner, in their order A, B, C, D and, at an outer corner, E, F.
void WriteCornerPoints(const OutlineVertex& v, double zBottom, double zTop, bool useHG) {
  // A and B: corners of the bottom and top faces.
  WritePointPair(v, zBottom, zTop, useHG, true, true, false);
  WriteChar(',');
  if (IsConcave(v)) {
    // C and D: the corner itself, where both side faces meet.
    WritePointPair(v, zBottom, zTop, useHG, false, false, true);
    return;
  }
  // C and D lie on the side face of the incoming edge, E and F on that of the leaving edge.
  // A point on the side face of an edge along x is pulled in on x but not on y, and the
  // reverse for an edge along y.
  const bool leavesAlongX = LeavesAlongX(v);
  WritePointPair(v, zBottom, zTop, useHG, !leavesAlongX, leavesAlongX, true);
  WriteChar(',');
  WritePointPair(v, zBottom, zTop, useHG, leavesAlongX, !leavesAlongX, true);
}

}  // namespace

void WriteInsetVertex(double x, double y, double z, int32_t flags, bool useHG, bool erX, bool erY,
                      bool erZ) {
  // Room for the brackets, the commas, three numbers and three terms.
  char* at = OutputCursor(4 + 3 * (MaxNumberText + sizeof(ShortText)));
  at = PutChar(at, '[');
  at = PutInsetCoordinate(at, x, flags & CornerInwardX, erX, useHG);
  at = PutChar(at, ',');
  at = PutInsetCoordinate(at, y, flags & CornerInwardY, erY, useHG);
  at = PutChar(at, ',');
  at = PutInsetCoordinate(at, z, flags & CornerInwardZ, erZ, useHG);
  AdvanceOutput(PutChar(at, ']'));
}

std::vector<int32_t> CornerPointBase(const PieceOutline& outline) {
  std::vector<int32_t> base;
  base.reserve(outline.vertices.size());
  int32_t point = 0;
  for (const OutlineVertex& v : outline.vertices) {
    base.push_back(point);
    point += IsConcave(v) ? 4 : 6;
  }
  return base;
}

PieceCounts WriteInsetPolyhedron(const PieceOutline& outline, double zBottom, double zTop,
                                 bool useHG) {
  const int32_t n = outline.Count();
  const std::vector<int32_t> base = CornerPointBase(outline);
  WriteText("polyhedron(\npoints=[");
  int32_t convex = 0;
  for (int32_t k = 0; k < n; ++k) {
    WriteCornerPoints(outline.vertices[k], zBottom, zTop, useHG);
    if (k != n - 1) WriteChar(',');
    if (!IsConcave(outline.vertices[k])) ++convex;
  }
  WriteText("],\nfaces=[[");
  for (int32_t k = n - 1; k >= 0; --k) {
    WriteInt(base[k]);
    if (k != 0) WriteChar(',');
  }
  WriteText("],[");
  for (int32_t k = 0; k < n; ++k) {
    WriteInt(base[k] + 1);
    if (k != n - 1) WriteChar(',');
  }
  WriteChar(']');
  // At every outer corner: the bottom triangle E C A, the top triangle B D F and the sloped
  // corner face C E F D.
  for (int32_t k = 0; k < n; ++k) {
    if (IsConcave(outline.vertices[k])) continue;
    const int32_t b = base[k];
    WriteChar(',');
    WriteFace({b + 4, b + 2, b});
    WriteChar(',');
    WriteFace({b + 1, b + 3, b + 5});
    WriteChar(',');
    WriteFace({b + 2, b + 4, b + 5, b + 3});
  }
  // Along the edge from vertex k to k+1: e is the first point of k on the edge's side face
  // (C of an inner corner, E of an outer one), q+2 and q+3 those of k+1 (its C and D).
  for (int32_t k = 0; k < n; ++k) {
    const int32_t b = base[k];
    const int32_t e = IsConcave(outline.vertices[k]) ? b + 2 : b + 4;
    const int32_t q = base[(k + 1) % n];
    WriteChar(',');
    WriteFace({b, q, q + 2, e});
    WriteChar(',');
    WriteFace({e + 1, q + 3, q + 1, b + 1});
    WriteChar(',');
    WriteFace({e, q + 2, q + 3, e + 1});
  }
  WriteText("]);\n");
  return {4 * n + 2 * convex, 2 + 3 * convex + 3 * n};
}
