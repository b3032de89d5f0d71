/*
 * Runs polymesh on the process's arguments; RunPolymesh's result becomes the exit status.
 */
#include "polymesh/polymesh.h"

using polymesh::RunPolymesh;

int main(int argc, char** argv) { return RunPolymesh(argc, argv); }
