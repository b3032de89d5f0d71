// cubegen FILE: an OpenSCAD model of the pieces of a polycube drawing.
#include "cubegen/cubegen.h"

int main(int argc, char** argv) { return cubegen::RunCubegen(argc, argv); }
