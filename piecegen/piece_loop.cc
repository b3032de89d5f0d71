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
using pieces::PieceOutline;
using pieces::PieceScan;
using pieces::PolyminoSettings;
using pieces::TraceOutline;
using pieces::UseHG;

void WritePiece(const PieceOutline& outline, const PolyminoSettings& settings) {
  const int32_t type = settings.PolyminoType;
  const bool useHG = UseHG(settings);
  PieceCounts counts;
  if (type < 2) {
    counts = WritePrismPolyhedron(outline, settings.PolyminoZBottom, settings.PolyminoZTop, useHG);
  } else {
    counts = WriteInsetPolyhedron(outline, settings.PolyminoZBottom, settings.PolyminoZTop, useHG);
    if (type > 3) {
      WriteEdgeRounding(outline, type, settings.PolyminoZBottom, settings.PolyminoZTop, useHG);
    }
  }
  WritePieceStatistics(counts.points, counts.faces);
}

void WriteAllPieces(int32_t width, int32_t height, const PolyminoSettings& settings) {
  PieceScan scan{width, height};
  while (FindNextPiece(scan)) {
    PieceOutline outline = TraceOutline(scan.x, scan.y, DoubledGrid[scan.x][scan.y]);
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
