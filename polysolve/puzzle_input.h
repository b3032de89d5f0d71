// Reading a puzzle from its files with the drawing reader and the piece scan that piecegen
// uses: the pieces of FILE's drawing, and the region of REGION's drawing (or FILE's).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "polysolve/puzzle.h"
#include "polysolve/solution_drawing.h"
#include "textscan/input_text.h"

namespace polysolve {

struct PuzzleInput {
  Puzzle puzzle;
  DrawingStyle style;              // how FILE draws its pieces, for printing solutions
  std::vector<std::string> names;  // of each piece, for messages: its character
  std::vector<std::vector<pieces::DrawingCell>>
      pieces;  // the cells of each piece, in the drawing's order
  // FILE's text before the line of "start2d" and after the line of "end2d", for writing a
  // solution as a whole input (in space: before the first layer and after the last, with
  // PolycubeLayers giving the region's layers).
  std::string textBefore, textAfter;
  // FILE's PolyminoType, read as piecegen reads it, when FILE names it.
  bool hasPolyminoType = false;
  int32_t polyminoType = 0;
};

// A printed solution's block (SolutionDrawing) as a whole input: FILE's text around it. In
// space the block's line of PolycubeLayers is left out, since textBefore gives the count.
std::string SolutionFileText(const PuzzleInput& input, std::string_view block);

// Ends the run with the reader's message on a fault in a file, or with one of its own when
// the drawing has no pieces or more than MaxPuzzlePieces; program names the program that
// reads the puzzle in those messages ("polysolve").
PuzzleInput ReadPuzzleInput(const char* program, const char* file, const char* region,
                            bool oneSided);

// The same for files already loaded; file and regionFile name them in messages, and a null
// region stands for FILE's own drawing.
PuzzleInput ReadPuzzleTexts(const char* program, const InputText& text, const InputText* region,
                            bool oneSided, const char* file, const char* regionFile = "the region");

}  // namespace polysolve
