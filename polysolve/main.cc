// polysolve FILE [REGION] [--one-sided] [--print N] [--jobs N]: counts the distinct ways in
// which the pieces of a drawing fill a region.
#include "polysolve/run.h"

using polysolve::RunPolysolve;

int main(int argc, char** argv) { return RunPolysolve(argc, argv); }
