#include "piecegen/edge_rounding.h"

#include "piecegen/inset_polyhedron.h"
#include "textscan/output.h"

using pieces::CornerInwardZ;
using pieces::DirectionOf;
using pieces::IsConcave;
using pieces::OutlineVertex;
using pieces::PieceForm;
using pieces::PieceOutline;

namespace {

// The centre of the sphere at a corner: the corner pulled in by ER on all three axes.
void WriteCentre(const OutlineVertex& v, double z, int32_t flags, bool useHG) {
  WriteText("translate(");
  WriteInsetVertex(v.x, v.y, z, flags, useHG, true, true, true);
}

// A cylinder stops at the sphere centre of an outer corner and runs on to the inset point
// of an inner one, where it meets the cylinder of the corner's other edge.
void WriteEndTerms(const OutlineVertex& v, bool useHG) {
  WriteText(IsConcave(v) ? "+ER" : "-ER");
  if (useHG) WriteText(IsConcave(v) ? "+HG" : "-HG");
}

// The cylinder along the edge from vertex k to vertex m at one level. It starts at the end
// with the smaller coordinate along the edge and grows towards the other.
void WriteEdgeCylinder(const OutlineVertex& k, const OutlineVertex& m, double z, int32_t addFlags,
                       bool useHG) {
  const int32_t direction = DirectionOf(k.flags);
  const OutlineVertex& anchor = direction == 0 || direction == 3 ? k : m;
  WriteCentre(anchor, z, anchor.flags + addFlags, useHG);
  double larger, smaller;
  if (direction % 2 == 0) {
    WriteText(") rotate([0,90,0]) cylinder(");
    larger = direction == 0 ? m.x : k.x;
    smaller = direction == 0 ? k.x : m.x;
  } else {
    WriteText(") rotate([-90,0,0]) cylinder(");
    larger = direction == 1 ? k.y : m.y;
    smaller = direction == 1 ? m.y : k.y;
  }
  WriteG(larger);
  WriteChar('-');
  WriteG(smaller);
  WriteEndTerms(k, useHG);
  WriteEndTerms(m, useHG);
  WriteText(",ER,ER);\n");
}

}  // namespace

void WriteEdgeRounding(const PieceOutline& outline, const PieceForm& form, double zBottom,
                       double zTop) {
  const bool bottomLevel = form.roundBottom;
  const bool topLevel = form.roundTop;
  const bool useHG = form.useHG;
  const int32_t n = outline.Count();
  int32_t spheres = 0;
  int32_t cylinders = 0;
  for (int32_t k = 0; k < n; ++k) {
    const OutlineVertex& v = outline.vertices[k];
    if (!IsConcave(v)) {
      if (bottomLevel) {
        WriteCentre(v, zBottom, v.flags + CornerInwardZ, useHG);
        WriteText(") sphere(ER);");
        ++spheres;
      }
      if (topLevel) {
        WriteCentre(v, zTop, v.flags, useHG);
        WriteText(") sphere(ER);\n");
        ++spheres;
      }
      // From the bottom sphere centre up to the top one, whether or not they are written.
      WriteCentre(v, zBottom, v.flags + CornerInwardZ, useHG);
      WriteText(") cylinder(");
      WriteG(zTop);
      WriteChar('-');
      WriteG(zBottom);
      WriteText(useHG ? "-2*ER-2*HG,ER,ER);\n" : "-2*ER,ER,ER);\n");
      ++cylinders;
    }
    const OutlineVertex& m = outline.vertices[(k + 1) % n];
    if (bottomLevel) {
      WriteEdgeCylinder(v, m, zBottom, CornerInwardZ, useHG);
      ++cylinders;
    }
    if (topLevel) {
      WriteEdgeCylinder(v, m, zTop, 0, useHG);
      ++cylinders;
    }
  }
  WriteText("//NbSpheres=");
  WriteInt(spheres);
  WriteText("\n//NbCylinders=");
  WriteInt(cylinders);
  WriteChar('\n');
}
