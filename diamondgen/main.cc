/*
 * Hands the arguments to RunDiamondgen, which ends the process itself.
 */
#include "diamondgen/diamondgen.h"

int main(int argc, char** argv) { RunDiamondgen(argc, argv); }
