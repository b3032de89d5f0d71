#include "piecegen/prism_polyhedron.h"

#include "textscan/output.h"

using pieces::CornerInwardX;
using pieces::CornerInwardY;
using pieces::CornerInwardZ;
using pieces::OutlineVertex;
using pieces::PieceOutline;

namespace {

constexpr ShortText Gap[2] = {MakeShortText("-HG"), MakeShortText("+HG")};

char* PutCoordinate(char* at, double value, bool inward, bool useHG) {
  at = PutG(at, value);
  return useHG ? PutShortText(at, Gap[inward]) : at;
}

}  // namespace

void WriteVertex(double x, double y, double z, int32_t flags, bool useHG) {
  // Room for the brackets, the commas, three numbers and three gaps.
  char* at = OutputCursor(4 + 3 * (MaxNumberText + sizeof(ShortText)));
  at = PutChar(at, '[');
  at = PutCoordinate(at, x, flags & CornerInwardX, useHG);
  at = PutChar(at, ',');
  at = PutCoordinate(at, y, flags & CornerInwardY, useHG);
  at = PutChar(at, ',');
  at = PutCoordinate(at, z, flags & CornerInwardZ, useHG);
  AdvanceOutput(PutChar(at, ']'));
}

void WriteFace(std::initializer_list<int32_t> points) {
  char* at = OutputCursor(1 + points.size() * (MaxNumberText + 1));
  char separator = '[';
  for (int32_t point : points) {
    at = PutInt(PutChar(at, separator), point);
    separator = ',';
  }
  AdvanceOutput(PutChar(at, ']'));
}

PieceCounts WritePrismPolyhedron(const PieceOutline& outline, double zBottom, double zTop,
                                 bool useHG) {
  const int32_t n = outline.Count();
  WriteText("polyhedron(\npoints=[");
  for (int32_t k = 0; k < n; ++k) {
    const OutlineVertex& v = outline.vertices[k];
    WriteVertex(v.x, v.y, zBottom, v.flags + CornerInwardZ, useHG);
    WriteChar(',');
    WriteVertex(v.x, v.y, zTop, v.flags, useHG);
    if (k != n - 1) WriteChar(',');
  }
  WriteText("],\nfaces=[[");
  // The bottom walks the outline backwards and the top forwards, so that both are clockwise
  // seen from outside.
  for (int32_t k = n - 1; k >= 0; --k) {
    WriteInt(2 * k);
    if (k != 0) WriteChar(',');
  }
  WriteText("],[");
  for (int32_t k = 0; k < n; ++k) {
    WriteInt(2 * k + 1);
    if (k != n - 1) WriteChar(',');
  }
  WriteChar(']');
  // Side of the edge from vertex k to k+1: top k, bottom k, bottom k+1, top k+1.
  const int32_t points = 2 * n;
  for (int32_t j = 0; j < points; j += 2) {
    WriteChar(',');
    WriteFace({j + 1, j, (j + 2) % points, (j + 3) % points});
  }
  WriteText("]);\n");
  return {points, n + 2};
}

void WritePieceStatistics(int32_t pointCount, int32_t faceCount) {
  WriteText("//NbPoints=");
  WriteInt(pointCount);
  WriteText("\n//NbFaces=");
  WriteInt(faceCount);
  WriteChar('\n');
}
