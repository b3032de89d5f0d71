// Writes the OpenSCAD statement of a piece's label pocket, for a difference() from piecegen's
// model of the piece file (label_compare_case.sh):
//
//   label_scad FN INPUT top|bottom DEPTH
//
// The label stands where polymesh pieces --labels puts it on the piece built with FN segments
// a circle. Status 1 when the file has not one piece or its label would be left out.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/render/labelled_piece.h"

int main(int argc, char** argv) {
  if (argc != 5 || (std::strcmp(argv[3], "top") != 0 && std::strcmp(argv[3], "bottom") != 0)) {
    std::fputs("usage: label_scad FN INPUT top|bottom DEPTH\n", stderr);
    return 2;
  }
  LabelledPiece piece;
  std::string fault;
  if (!LabelPiece(argv[2], std::atoi(argv[1]), std::strcmp(argv[3], "bottom") == 0,
                  std::atof(argv[4]), &piece, &fault)) {
    std::fprintf(stderr, "label_scad: %s\n", fault.c_str());
    return 1;
  }
  std::fputs(LabelPocketScad(piece).c_str(), stdout);
  return 0;
}
