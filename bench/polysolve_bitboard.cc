// polysolve_bitboard MATRIX LINE [--jobs N]: counts the exact covers of a matrix written by
// polysolve_matrix, with a search of its own, as a yardstick for polysolve's
// (bench/polysolve_bitboard_bench.py). Prints the count.
//
// A plain bitboard search: the region's cells (at most 128, in the matrix's order, which is
// polysolve's search order) are the bits of one 128-bit value, and the pieces (at most 64)
// the bits of a word. Each step covers the first empty cell with the rows whose first cell it
// is. Those rows are listed once for every fill state of the kNear cells after that cell, each
// list holding only the rows that fit that state, so the step reads the state with one shift
// and tries only rows that cannot fail on those cells. The region is a rectangle whose lines
// (in the matrix's order) have LINE cells; a placement that leaves an empty cell with no empty
// neighbour is not tried, a test of a few shifts. The work is cut into the branches a few
// placements deep, which the threads take in turn.
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Board = unsigned __int128;

constexpr int kNear = 8;
constexpr int kStates = 1 << kNear;

struct Row {
  Board cells;
  uint64_t piece;
};

struct Matrix {
  int cells = 0;
  uint64_t allPieces = 0;
  // The rows whose first cell is c and that fit fill state s of the cells after it:
  // rows[begin[c * kStates + s]] to rows[begin[c * kStates + s + 1] - 1].
  std::vector<int> begin;
  std::vector<Row> rows;
  // The rows of the piece of the matrix's first row, which polysolve_matrix writes first:
  // the piece that breaks the region's symmetry, placed before the search as polysolve does.
  std::vector<Row> firstRows;
};

// The fill state of the kNear cells after `cell` (cells past the last count as filled).
int Near(Board board, int cell) {
  if (cell >= 127) return kStates - 1;
  return static_cast<int>(static_cast<uint64_t>(board >> (cell + 1)) & (kStates - 1));
}

int FirstEmpty(Board board) {
  uint64_t lo = static_cast<uint64_t>(board), hi = static_cast<uint64_t>(board >> 64);
  return ~lo != 0 ? std::countr_one(lo) : 64 + std::countr_one(hi);
}

[[noreturn]] void Fail(const char* message) {
  std::fprintf(stderr, "polysolve_bitboard: %s\n", message);
  std::exit(1);
}

Matrix Read(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  if (!file) Fail("the matrix cannot be read");
  int items = 0, count = 0;
  if (std::fscanf(file, "%d %d", &items, &count) != 2) Fail("no line ITEMS ROWS");
  std::vector<std::vector<int>> lines(count);
  int largestCell = -1, firstPiece = items;
  for (std::vector<int>& line : lines) {
    int c;
    while (true) {
      int got = std::fgetc(file);
      if (got == '\n' && !line.empty()) break;
      if (got == EOF) break;
      if (got == ' ' || got == '\n') continue;
      std::ungetc(got, file);
      if (std::fscanf(file, "%d", &c) != 1) Fail("a row holds a non-number");
      line.push_back(c);
    }
    // The last item of a row is its piece.
    firstPiece = std::min(firstPiece, line.back());
    for (size_t i = 0; i + 1 < line.size(); ++i) largestCell = std::max(largestCell, line[i]);
  }
  std::fclose(file);
  Matrix m;
  m.cells = firstPiece;
  if (largestCell >= m.cells || m.cells > 128 || items - m.cells > 64) {
    Fail("the matrix needs at most 128 cells and 64 pieces");
  }
  std::vector<std::vector<std::vector<Row>>> lists(m.cells, std::vector<std::vector<Row>>(kStates));
  for (const std::vector<int>& line : lines) {
    Row row{0, uint64_t{1} << (line.back() - m.cells)};
    bool ofFirstPiece = line.back() == lines[0].back();
    m.allPieces |= row.piece;
    int first = line[0];
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      row.cells |= Board{1} << line[i];
      first = std::min(first, line[i]);
    }
    if (ofFirstPiece) {
      m.firstRows.push_back(row);
      continue;
    }
    int near = first >= 127 ? 0 : Near(row.cells, first);
    for (int state = 0; state < kStates; ++state) {
      if ((near & state) == 0) lists[first][state].push_back(row);
    }
  }
  m.begin.push_back(0);
  for (auto& cell : lists) {
    for (auto& list : cell) {
      m.rows.insert(m.rows.end(), list.begin(), list.end());
      m.begin.push_back(static_cast<int>(m.rows.size()));
    }
  }
  return m;
}

struct Search {
  const Matrix& m;
  int line;
  Board inside, notStart, notEnd;

  Search(const Matrix& matrix, int lineCells) : m(matrix), line(lineCells) {
    inside = m.cells == 128 ? ~Board{0} : (Board{1} << m.cells) - 1;
    notStart = notEnd = 0;
    for (int b = 0; b < m.cells; ++b) {
      if (b % line != 0) notStart |= Board{1} << b;
      if (b % line != line - 1) notEnd |= Board{1} << b;
    }
  }

  bool LoneCell(Board board) const {
    Board empty = ~board & inside;
    Board around = (empty >> line) | ((empty << line) & inside) | ((empty & notStart) >> 1) |
                   ((empty & notEnd) << 1);
    return (empty & ~around) != 0;
  }

  int64_t Count(Board board, uint64_t used) const {
    if (used == m.allPieces) return 1;
    int cell = FirstEmpty(board);
    const int* at = m.begin.data() + cell * kStates + Near(board, cell);
    int64_t count = 0;
    for (int k = at[0]; k < at[1]; ++k) {
      const Row& row = m.rows[k];
      if ((row.piece & used) != 0 || (row.cells & board) != 0) continue;
      Board next = board | row.cells;
      if (LoneCell(next)) continue;
      count += Count(next, used | row.piece);
    }
    return count;
  }

  // The branches `depth` placements after the first piece's, as boards and pieces placed (or
  // whole covers).
  void Branches(Board board, uint64_t used, int depth,
                std::vector<std::pair<Board, uint64_t>>& out) const {
    if (depth == 0 || used == m.allPieces) {
      out.push_back({board, used});
      return;
    }
    int cell = FirstEmpty(board);
    const int* at = m.begin.data() + cell * kStates + Near(board, cell);
    for (int k = at[0]; k < at[1]; ++k) {
      const Row& row = m.rows[k];
      if ((row.piece & used) != 0 || (row.cells & board) != 0) continue;
      Branches(board | row.cells, used | row.piece, depth - 1, out);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--jobs") == 0)) {
    std::fputs("usage: polysolve_bitboard MATRIX LINE [--jobs N]\n", stderr);
    return 2;
  }
  int line = std::atoi(argv[2]);
  int jobs = argc == 5 ? std::atoi(argv[4]) : 1;
  if (jobs < 1 || jobs > 1024) Fail("--jobs must be 1 to 1024");
  Matrix m = Read(argv[1]);
  if (line < 1 || line > m.cells || m.cells % line != 0) Fail("LINE must divide the cells");
  Search search(m, line);
  Board start = m.cells == 128 ? 0 : ~((Board{1} << m.cells) - 1);
  int64_t total = 0;
  if (jobs == 1) {
    for (const Row& first : m.firstRows) total += search.Count(start | first.cells, first.piece);
  } else {
    std::vector<std::pair<Board, uint64_t>> parts;
    for (int depth = 0; depth < 64; ++depth) {
      parts.clear();
      for (const Row& first : m.firstRows) {
        search.Branches(start | first.cells, first.piece, depth, parts);
      }
      if (parts.size() >= 1024 || depth + 1 >= std::popcount(m.allPieces)) break;
    }
    std::atomic<size_t> next{0};
    std::atomic<int64_t> sum{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) {
      threads.emplace_back([&] {
        int64_t mine = 0;
        for (size_t i; (i = next.fetch_add(1)) < parts.size();) {
          mine += search.Count(parts[i].first, parts[i].second);
        }
        sum += mine;
      });
    }
    for (std::thread& thread : threads) thread.join();
    total = sum;
  }
  std::printf("%lld\n", static_cast<long long>(total));
  return 0;
}
