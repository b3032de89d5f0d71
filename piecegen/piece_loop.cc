/*
 * Turns a drawing into polyhedron text, piece by piece. RunPieceLoop reads the cells and fills the
 * shared doubled grid and coordinate tables, which must be ready before WriteAllPieces starts
 * tracing. WritePiece needs just the finished outline and the settings, so it can run after the
 * piece has left the grid.
 */
#include "piecegen/piece_loop.h"

#include <array>

#include "piecegen/edge_rounding.h"
#include "piecegen/inset_polyhedron.h"
#include "piecegen/prism_polyhedron.h"
#include "pieces/doubled_grid.h"
#include "pieces/erase_piece.h"
#include "pieces/piece_scan.h"
#include "textscan/object2d.h"
#include "textscan/run_end.h"

using pieces::BuildCoordinateTables;
using pieces::BuildDoubledGrid;
using pieces::DoubledGrid;
using pieces::ErasePiece;
using pieces::FindNextPiece;
using pieces::PieceForm;
using pieces::PieceFormOf;
using pieces::PieceOutline;
using pieces::PieceScan;
using pieces::PolyminoSettings;
using pieces::TraceOutline;

void WritePiece(const PieceOutline& outline, const PolyminoSettings& settings) {
  const PieceForm form = PieceFormOf(settings);
  const double zBottom = settings.PolyminoZBottom, zTop = settings.PolyminoZTop;
  PieceCounts counts;
  if (!form.inset) {
    counts = WritePrismPolyhedron(outline, zBottom, zTop, form.useHG);
  } else {
    counts = WriteInsetPolyhedron(outline, zBottom, zTop, form.useHG);
    if (form.rounded) WriteEdgeRounding(outline, form, zBottom, zTop);
  }
  // These counts are the polyhedron's own; spheres and cylinders are counted in the lines
  // WriteEdgeRounding ends with.
  WritePieceStatistics(counts.points, counts.faces);
}

void WriteAllPieces(int32_t width, int32_t height, const PolyminoSettings& settings) {
  PieceScan scan{width, height};
  while (FindNextPiece(scan)) {
    PieceOutline outline = TraceOutline(scan.x, scan.y, DoubledGrid[scan.x][scan.y]);
    // Erasing must come after the trace, which follows the piece's cells in the grid, and before
    // the next search, which looks for cells that remain.
    ErasePiece(scan.x, scan.y);
    WritePiece(outline, settings);
  }
}

void RunPieceLoop(const InputText& text, const PolyminoSettings& settings) {
  std::array<int8_t, MaxObjectCells> cells{};
  ReadDrawingOrFail(text, cells);
  BuildDoubledGrid(cells.data(), Object2DWidth, Object2DHeight);
  BuildCoordinateTables(Object2DWidth, Object2DHeight, settings.PolyminoSquareSize);
  WriteAllPieces(Object2DWidth, Object2DHeight, settings);
  FinishRun();
}
