/*
 * Passes the command line on to RunPiecegen, which does the work.
 */
#include "piecegen/piecegen.h"

int main(int argc, char** argv) { RunPiecegen(argc, argv); }
