/*
 * Hands the arguments to RunBoardgen, which ends the process itself.
 */
#include "boardgen/boardgen.h"

int main(int argc, char** argv) { RunBoardgen(argc, argv); }
