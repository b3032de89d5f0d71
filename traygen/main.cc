/*
 * Hands the arguments to RunTraygen and exits with its status.
 */
#include "traygen/traygen.h"

using traygen::RunTraygen;

int main(int argc, char** argv) { return RunTraygen(argc, argv); }
