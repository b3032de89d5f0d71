// diamondgen: a polyomino piece built of diamond cells, as an OpenSCAD model.
#pragma once

// diamondgen Sizes.txt Polyomino.txt [SmoothDiamond]: reads the cell sizes and the drawing,
// writes the model to standard output and ends the run (status 0, or 1 after a message).
[[noreturn]] void RunDiamondgen(int argc, char** argv);
