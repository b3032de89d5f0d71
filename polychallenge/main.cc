// polychallenge FILE [REGION] [--count N] [--levels L] ...: challenges with exactly one
// solution for the pieces of a drawing.
#include "polychallenge/run.h"

int main(int argc, char** argv) { return polychallenge::RunPolychallenge(argc, argv); }
