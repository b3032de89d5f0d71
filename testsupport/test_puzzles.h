// Test support of polysolve: puzzles from drawings, the whole solve in one call, and a plain
// brute-force counter that shares no code with the search.
#pragma once

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "polysolve/cover_matrix.h"
#include "polysolve/distinct_solutions.h"
#include "polysolve/exact_cover_search.h"
#include "polysolve/parallel_solve.h"
#include "polysolve/puzzle_input.h"
#include "polysolve/symmetry_break.h"
#include "testsupport/brute_cubes.h"
#include "testsupport/test_drawing.h"
#include "testsupport/test_support.h"

namespace testsupport {

// A file of tests/golden/inputs/polysolve, whole.
inline std::string InputFile(const std::string& name) {
  std::ifstream in(std::string(POLYSOLVE_INPUTS) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The puzzle of a drawing of pieces, filling its own cells or those of a region drawing.
inline polysolve::PuzzleInput PuzzleOf(const std::string& pieces, const std::string& region = "",
                                       bool oneSided = false) {
  InputText regionText = TextOf(region);
  return polysolve::ReadPuzzleTexts("polysolve", TextOf(pieces),
                                    region.empty() ? nullptr : &regionText, oneSided, "test");
}

// Everything the program builds for a puzzle, and its solve.
struct SolvedPuzzle {
  polysolve::PuzzleInput input;
  polysolve::CoverMatrix matrix;
  polysolve::SymmetryBreak symmetry;
  polysolve::SolveResult result;
  std::vector<std::vector<int32_t>> kept;  // the rows of the solutions handed on, in order
};

inline SolvedPuzzle Solved(polysolve::PuzzleInput input, int32_t threads = 1, int64_t keep = 0,
                           const std::atomic<bool>* stop = nullptr,
                           polysolve::SolveSettings settings = polysolve::SolveSettings()) {
  SolvedPuzzle solved{std::move(input), {}, {}, {}, {}};
  solved.matrix = polysolve::BuildCoverMatrix(solved.input.puzzle);
  solved.symmetry = polysolve::BreakSymmetry(solved.input.puzzle, solved.matrix);
  polysolve::ExactCoverSearch search(solved.input.puzzle, solved.matrix, solved.symmetry);
  polysolve::DistinctSolutions distinct(solved.matrix, solved.symmetry);
  settings.threads = threads;
  settings.keep = keep;
  settings.stop = stop;
  settings.emit = [&](std::span<const int32_t> rows) {
    solved.kept.emplace_back(rows.begin(), rows.end());
  };
  solved.result = polysolve::Solve(search, distinct, settings);
  return solved;
}

// Tilings counted by brute force: every tiling (a set of pieces, each its shape and cells),
// found by filling the first empty cell in reading order with every piece left in every
// orientation; then the classes under the region's symmetries, each found by turning the
// whole tiling and comparing, every piece of the image named by its shape anew.
struct BruteCount {
  int64_t tilings = 0;  // pieces of one shape not told apart
  int64_t distinct = 0;
};

namespace brute {

using Cells = std::vector<std::pair<int, int>>;

inline Cells Corner(Cells cells) {
  int r0 = 1 << 20, c0 = 1 << 20;
  for (auto [r, c] : cells) r0 = std::min(r0, r), c0 = std::min(c0, c);
  for (auto& [r, c] : cells) r -= r0, c -= c0;
  std::sort(cells.begin(), cells.end());
  return cells;
}

// Turns by quarter turns (r, c) -> (c, -r), after mirroring c when asked.
inline Cells Turned(const Cells& cells, int turns, bool mirror) {
  Cells out;
  for (auto [r, c] : cells) {
    if (mirror) c = -c;
    for (int i = 0; i < turns; ++i) std::tie(r, c) = std::make_pair(c, -r);
    out.push_back({r, c});
  }
  return out;
}

inline std::vector<Cells> AllTurns(const Cells& shape, bool oneSided) {
  std::vector<Cells> turns;
  for (int mirror = 0; mirror < (oneSided ? 1 : 2); ++mirror) {
    for (int t = 0; t < 4; ++t) {
      Cells turned = Corner(Turned(shape, t, mirror));
      if (std::find(turns.begin(), turns.end(), turned) == turns.end()) turns.push_back(turned);
    }
  }
  return turns;
}

}  // namespace brute

inline BruteCount BruteForce(const std::vector<brute::Cells>& pieces, const brute::Cells& region,
                             bool oneSided) {
  using namespace brute;
  // Shapes: pieces whose turns include each other are one shape.
  std::vector<std::vector<Cells>> shapes;
  std::vector<int> left;
  for (const Cells& piece : pieces) {
    Cells corner = Corner(piece);
    size_t s = 0;
    while (s < shapes.size() &&
           std::find(shapes[s].begin(), shapes[s].end(), corner) == shapes[s].end()) {
      ++s;
    }
    if (s == shapes.size()) {
      shapes.push_back(AllTurns(corner, oneSided));
      left.push_back(0);
    }
    ++left[s];
  }
  std::set<std::pair<int, int>> empty(region.begin(), region.end());
  std::vector<std::pair<int, Cells>> placed;
  std::set<std::vector<std::pair<int, Cells>>> tilings;
  auto fill = [&](auto&& self) -> void {
    if (empty.empty()) {
      auto tiling = placed;
      std::sort(tiling.begin(), tiling.end());
      tilings.insert(tiling);
      return;
    }
    auto [r0, c0] = *empty.begin();
    for (size_t s = 0; s < shapes.size(); ++s) {
      if (left[s] == 0) continue;
      for (const Cells& turn : shapes[s]) {
        // The turn's first cell in reading order goes on the first empty cell.
        Cells cells;
        bool fits = true;
        for (auto [r, c] : turn) {
          std::pair<int, int> cell{r + r0 - turn[0].first, c + c0 - turn[0].second};
          if (!empty.count(cell)) fits = false;
          cells.push_back(cell);
        }
        if (!fits) continue;
        for (auto& cell : cells) empty.erase(cell);
        --left[s];
        placed.push_back({static_cast<int>(s), cells});
        self(self);
        placed.pop_back();
        ++left[s];
        for (auto& cell : cells) empty.insert(cell);
      }
    }
  };
  fill(fill);

  // The region's symmetries, and each tiling's smallest image under them.
  Cells regionCorner = Corner(region);
  int r0 = regionCorner.empty() ? 0 : 1 << 20, c0 = r0;
  for (auto [r, c] : region) r0 = std::min(r0, r), c0 = std::min(c0, c);
  // Pieces that may not be turned over still allow the region's mirrors when the set of pieces
  // is its own mirror image: the mirror image of a tiling is a tiling by the mirrored pieces.
  bool mirrors = true;
  auto shapeOf = [&](const Cells& cells) {
    for (size_t s = 0; s < shapes.size(); ++s) {
      if (std::find(shapes[s].begin(), shapes[s].end(), Corner(cells)) != shapes[s].end()) {
        return static_cast<int>(s);
      }
    }
    return -1;
  };
  for (size_t s = 0; s < shapes.size() && oneSided; ++s) {
    int partner = shapeOf(Turned(shapes[s][0], 0, true));
    mirrors = mirrors && partner >= 0 && left[partner] == left[s];
  }
  std::vector<std::pair<int, bool>> symmetries;
  for (int mirror = 0; mirror < (mirrors ? 2 : 1); ++mirror) {
    for (int t = 0; t < 4; ++t) {
      if (Corner(Turned(regionCorner, t, mirror)) == regionCorner)
        symmetries.push_back({t, mirror});
    }
  }
  std::set<std::vector<std::pair<int, Cells>>> classes;
  for (const auto& tiling : tilings) {
    std::vector<std::pair<int, Cells>> smallest;
    for (auto [t, mirror] : symmetries) {
      // Turn the whole tiling as one set of cells, then move it back onto the region.
      Cells all;
      for (const auto& piece : tiling) {
        for (auto [r, c] : piece.second) all.push_back({r - r0, c - c0});
      }
      Cells turnedAll = Turned(all, t, mirror);
      int tr = 1 << 20, tc = 1 << 20;
      for (auto [r, c] : turnedAll) tr = std::min(tr, r), tc = std::min(tc, c);
      std::vector<std::pair<int, Cells>> image;
      for (const auto& piece : tiling) {
        Cells cells;
        for (auto [r, c] : piece.second) {
          Cells one = Turned({{r - r0, c - c0}}, t, mirror);
          cells.push_back({one[0].first - tr, one[0].second - tc});
        }
        std::sort(cells.begin(), cells.end());
        image.push_back({shapeOf(cells), cells});
      }
      std::sort(image.begin(), image.end());
      if (smallest.empty() || image < smallest) smallest = image;
    }
    classes.insert(smallest);
  }
  return {static_cast<int64_t>(tilings.size()), static_cast<int64_t>(classes.size())};
}

// The brute-force count of a puzzle read as the program reads it, flat or of cubes.
inline BruteCount BruteForce(const polysolve::PuzzleInput& input) {
  if (input.puzzle.grid == polysolve::Grid::Cubic) {
    auto body = [](const std::vector<pieces::DrawingCell>& cells) {
      cubes::Body out;
      for (const pieces::DrawingCell& cell : cells)
        out.push_back({cell.column, cell.row, cell.layer});
      std::sort(out.begin(), out.end());
      return out;
    };
    std::vector<cubes::Body> bodies;
    for (const auto& piece : input.pieces) bodies.push_back(body(piece));
    CubeCount count = BruteForceCubes(bodies, body(input.puzzle.region));
    return {count.tilings, count.distinct};
  }
  std::vector<brute::Cells> pieces;
  for (const std::vector<pieces::DrawingCell>& piece : input.pieces) {
    brute::Cells cells;
    for (const pieces::DrawingCell& cell : piece) cells.push_back({cell.row, cell.column});
    pieces.push_back(cells);
  }
  brute::Cells region;
  for (const pieces::DrawingCell& cell : input.puzzle.region)
    region.push_back({cell.row, cell.column});
  return BruteForce(pieces, region, input.puzzle.oneSided);
}

}  // namespace testsupport
