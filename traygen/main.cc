#include "traygen/traygen.h"

int main(int argc, char** argv) { RunTraygen(argc, argv); }
