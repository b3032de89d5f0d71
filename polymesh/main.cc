#include "polymesh/polymesh.h"

int main(int argc, char** argv) { RunPolymesh(argc, argv); }
