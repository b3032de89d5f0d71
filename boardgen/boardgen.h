// boardgen: the board that diamond pieces stand on, as an OpenSCAD model.
#pragma once

// boardgen Sizes.txt: reads the cell sizes and the board settings, writes the model to
// standard output and ends the run (status 0, or 1 after a message).
[[noreturn]] void RunBoardgen(int argc, char** argv);
