// Works out, from a program's input files, what OpenSCAD must make of its model:
//
//   expected_volume FN PROGRAM ARG...
//
// PROGRAM is piecegen, diamondgen, boardgen or traygen and the ARGs are its command line; FN is the
// facet count the model is rendered with ($fn), a multiple of 4. Prints the number of
// parts, the volume and the relative tolerance of the volume, separated by blanks.
//
// The input files are read here with a reader of their own, simpler than the programs':
// each setting stands at the start of a line as NAME=value, the drawing's definitions on
// the line of start2d, each row on a line of its own.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "testsupport/piece_measure.h"
#include "testsupport/solid_volume.h"
#include "testsupport/tray_volume.h"

using testsupport::BoardVolume;
using testsupport::BridgeVolume;
using testsupport::CellRows;
using testsupport::CellSizes;
using testsupport::ChamferedVolume;
using testsupport::CountGroups;
using testsupport::FacetedCellVolume;
using testsupport::MeasurePieces;
using testsupport::Outline;
using testsupport::OutlineMeasure;
using testsupport::PrismVolume;
using testsupport::RoundingVolume;
using testsupport::ScaledOutline;
using testsupport::SmoothCellVolume;
using testsupport::TraySizes;
using testsupport::TrayVolume;

namespace {

// Every volume here is exact, also for rounded pieces, whose spheres and cylinders are counted
// as the polyhedra of the facet count they are rendered with. OpenSCAD writes every coordinate
// of the STL file to six significant digits, which moves a volume by less than 1e-6 of it.
constexpr double Tolerance = 1e-5;

[[noreturn]] void Refuse(const std::string& why) {
  std::fprintf(stderr, "expected_volume: %s\n", why.c_str());
  std::exit(2);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Refuse("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

double Setting(const std::string& text, const std::string& name) {
  for (const std::string& line : Lines(text)) {
    if (line.rfind(name + "=", 0) == 0) return std::strtod(line.c_str() + name.size() + 1, nullptr);
  }
  Refuse("no line starts with " + name + "=");
}

CellRows ReadDrawing(const std::string& text) {
  std::vector<std::string> lines = Lines(text);
  size_t start = 0;
  while (start < lines.size() && lines[start].rfind("start2d", 0) != 0) ++start;
  if (start == lines.size()) Refuse("no line starts with start2d");
  std::map<char, int> values;
  const std::string& definitions = lines[start];
  for (size_t i = 1; i + 1 < definitions.size(); ++i) {
    if (definitions[i] == '=') values[definitions[i - 1]] = std::atoi(definitions.c_str() + i + 1);
  }
  CellRows drawing;
  for (size_t r = start + 1; r < lines.size() && lines[r].rfind("end2d", 0) != 0; ++r) {
    std::vector<int> row;
    for (char c : lines[r]) {
      if (values.count(c)) row.push_back(static_cast<int8_t>(values[c]));
    }
    if (row.empty()) continue;
    if (!drawing.empty() && row.size() != drawing[0].size()) Refuse("rows of different widths");
    drawing.push_back(row);
  }
  return drawing;
}

struct Expectation {
  int parts;
  double volume;
};

// piecegen's forms by PolyminoType: prism below 2, chamfered from 2, rounded above 3 at the
// top (up to 7) and at the bottom (from 6); odd types move every face inward by HG = 0.05.
Expectation Piecegen(const std::string& path, int fn) {
  std::string text = ReadFile(path);
  int type = static_cast<int>(Setting(text, "PolyminoType"));
  double size = Setting(text, "PolyminoSquareSize");
  double height = Setting(text, "PolyminoZTop") - Setting(text, "PolyminoZBottom");
  double hg = (type & 1) ? 0.05 : 0, er = size / 10;
  int levels = (type > 3 && type <= 7) + (type > 5);
  std::vector<OutlineMeasure> pieces = MeasurePieces(ReadDrawing(text));
  double volume = 0;
  for (const OutlineMeasure& piece : pieces) {
    Outline outline = ScaledOutline(piece, size, hg);
    double h = height - 2 * hg;
    if (type < 2) {
      volume += PrismVolume(outline, h);
    } else {
      volume += ChamferedVolume(outline, h, er);
      if (type > 3) volume += RoundingVolume(outline, h, er, levels, fn);
    }
  }
  return {static_cast<int>(pieces.size()), volume};
}

CellSizes ReadCellSizes(const std::string& text) {
  return {Setting(text, "HG"), Setting(text, "SIZE"), Setting(text, "EDGE"), Setting(text, "IBH"),
          Setting(text, "TBH")};
}

// diamondgen: a cell on every square of value 1 and a bridge between every two such squares
// that share a side; the bridges join each group of side neighbours into one part.
Expectation Diamondgen(const std::string& sizesPath, const std::string& drawingPath, bool smooth,
                       int fn) {
  CellSizes sizes = ReadCellSizes(ReadFile(sizesPath));
  CellRows drawing = ReadDrawing(ReadFile(drawingPath));
  int cells = 0, bridges = 0;
  for (size_t r = 0; r < drawing.size(); ++r) {
    for (size_t c = 0; c < drawing[r].size(); ++c) {
      if (drawing[r][c] != 1) continue;
      cells += 1;
      bridges += (c + 1 < drawing[r].size() && drawing[r][c + 1] == 1);
      bridges += (r + 1 < drawing.size() && drawing[r + 1][c] == 1);
    }
  }
  double cell = smooth ? SmoothCellVolume(sizes, fn) : FacetedCellVolume(sizes);
  return {CountGroups(drawing, 1), cells * cell + bridges * BridgeVolume(sizes)};
}

Expectation Boardgen(const std::string& sizesPath) {
  std::string text = ReadFile(sizesPath);
  return {1, BoardVolume(ReadCellSizes(text), Setting(text, "BOARDX"), Setting(text, "BOARDY"),
                         Setting(text, "BOARDFLOOR"))};
}

// traygen: one solid, the tray around all the drawing's piece cells.
Expectation Traygen(const std::string& path, int fn) {
  std::string text = ReadFile(path);
  TraySizes sizes{Setting(text, "PolyminoSquareSize"), Setting(text, "TrayWall"),
                  Setting(text, "TrayFloor"), Setting(text, "TrayDepth"), Setting(text, "TrayGap")};
  std::string refusal;
  double volume = TrayVolume(ReadDrawing(text), sizes, fn, refusal);
  if (!refusal.empty()) Refuse(path + ": " + refusal);
  return {1, volume};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Refuse("usage: expected_volume FN PROGRAM ARG...");
  int fn = std::atoi(argv[1]);
  if (fn <= 0 || fn % 4 != 0) Refuse("FN must be a positive multiple of 4");
  std::string program = argv[2];
  Expectation e;
  if (program == "piecegen" && argc == 4) {
    e = Piecegen(argv[3], fn);
  } else if (program == "diamondgen" && argc >= 5) {
    e = Diamondgen(argv[3], argv[4], argc >= 6, fn);
  } else if (program == "traygen" && argc == 4) {
    e = Traygen(argv[3], fn);
  } else if (program == "boardgen" && argc == 4) {
    e = Boardgen(argv[3]);
  } else {
    Refuse("no expectation for " + program + " with " + std::to_string(argc - 3) + " arguments");
  }
  std::printf("%d %.10g %g\n", e.parts, e.volume, Tolerance);
  return 0;
}
