#include "polymesh/polymesh.h"

using polymesh::RunPolymesh;

int main(int argc, char** argv) { RunPolymesh(argc, argv); }
