// The search for every exact cover of the matrix: Algorithm X on bit sets.
//
// Each step covers the first empty cell of the region in search order (the region is
// numbered along its shorter side, so that cell sits in the corner of the part still empty,
// where the fewest placements fit) with each placement whose first cell it is, of each type
// that still has pieces to place. The type chosen to break the region's symmetry goes first,
// on its representative rows. Every tiling is reached exactly once: the piece on the first
// empty cell is determined by the tiling, and pieces of one type are not told apart.
//
// The board is a bit set of the region's cells: one word when it has at most 64, two when it
// has at most 128 (a value held in registers, see board_words.h), and beyond that a placement
// is the words its cells fall in with their bits. Placing and taking back a piece is an OR and
// an exclusive OR, so the search needs no links to restore and its memory does not grow with
// the solutions it finds. When the region's bounding box fits in the board's words (64 cells
// for a region of one word, 128 for one of two) the board is laid out as that box, neighbours
// are shifts, and a placement that leaves an empty cell closed off alone (or two, when the
// smallest piece is larger) is not tried: a test of a few shifts of the whole board.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "polysolve/cover_matrix.h"
#include "polysolve/puzzle.h"
#include "polysolve/symmetry_break.h"

namespace polysolve {

class ExactCoverSearch {
 public:
  ExactCoverSearch(const Puzzle& puzzle, const CoverMatrix& matrix, const SymmetryBreak& symmetry);

  // Receives the rows of each solution, in the order they were placed.
  using Sink = std::function<void(std::span<const int32_t> rows)>;

  // The search cut into parts: the placements of every branch at the given depth, in search
  // order (a branch that is complete sooner is a part of its own, and branches that end
  // sooner without a solution are left out). Running the parts in this order finds the
  // solutions in the order of one run from the start.
  std::vector<std::vector<int32_t>> Split(int32_t depth) const;

  // Split at the smallest depth that gives at least minParts parts (or the full depth).
  std::vector<std::vector<int32_t>> SplitInto(int32_t minParts) const;

  // Finds every solution that begins with the prefix, in search order. Returns false when it
  // stopped because stop was set.
  bool Run(std::span<const int32_t> prefix, const std::atomic<bool>& stop, const Sink& sink) const;

  // Subtree counts the counting walks keep, shared by every thread of a solve and kept from
  // part to part: the number of ways to fill a board of one word, where that depends on the
  // board and the set of types left alone (pieces of one type left, or every type a single
  // piece). Safe to use from many threads at once: the table is cut into shards by the
  // key's hash, each behind a lock of its own that is held for one look-up or store and
  // never waited for (a look-up that finds it taken misses, a store is dropped). Its size
  // is bounded (MaxEntries in all); past that it stores no more.
  class CountMemo {
   public:
    // At most 2^22 entries in all, 96 MiB, and at most a 32nd of the machine's memory.
    static size_t MaxEntries();

    CountMemo();
    struct Key {
      uint64_t board = 0, tag = 0;  // tag 0: free
      friend bool operator==(const Key&, const Key&) = default;
    };
    bool Find(const Key& key, int64_t& count) const;
    void Store(const Key& key, int64_t count);

   private:
    struct Entry {
      Key key;
      int64_t count = 0;
    };
    struct Shard {
      mutable std::atomic_flag busy;
      std::vector<Entry> entries;
      size_t used = 0;
    };
    static constexpr int32_t ShardBits = 8;
    static uint64_t Hash(const Key& key);
    static void Insert(Shard& shard, uint64_t hash, const Entry& entry);
    std::unique_ptr<Shard[]> shards_;
    size_t largestShard_;
  };

  // The number of solutions that begin with the prefix, without handing them on, or -1 when
  // stopped.
  int64_t Count(std::span<const int32_t> prefix, const std::atomic<bool>& stop,
                CountMemo& memo) const;

  int32_t PieceCount() const { return pieceCount_; }
  const std::vector<int32_t>& Copies() const { return copies_; }

 private:
  friend class SearchWalk;

  // Chooses the board's words, its layout and the pocket test.
  void LayOut(const Puzzle& puzzle);
  void LayOutInSpace(const Puzzle& puzzle);
  void MarkOutside();  // fills filledAtStart_ from bitOf_

  // The board's words from the bits of cells.
  std::vector<uint64_t> BitsOf(std::span<const int32_t> cells) const;

  int32_t cellCount_, typeCount_, pieceCount_, words_ = 1;
  std::vector<int32_t> copies_;     // pieces of each type
  std::vector<int32_t> rowType_;    // of every row of the matrix
  std::vector<uint64_t> rowMask_;   // words_ words per row (boards of one or two words)
  std::vector<int32_t> pairBegin_;  // rows' (word, bits) pairs (larger boards)
  std::vector<int32_t> pairWord_;
  std::vector<uint64_t> pairBits_;
  // The rows of each step, by first cell f, the fill state s of the nearBits_ board bits after
  // f's (bit i of s for bit bitOf_[f] + 1 + i) and type t: slot (f * 2^nearBits_ + s) * types
  // + t lists the rows of t whose first cell is f and that leave s's filled bits alone, so a
  // step tries only rows that fit those cells. Boards of more than two words have no states
  // (nearBits_ 0).
  static constexpr int32_t NearCells = 10;
  int32_t nearBits_ = 0;
  std::vector<int32_t> slotBegin_;
  std::vector<int32_t> slotRows_;
  std::vector<uint64_t> slotMasks_;  // the rows of slotRows_ as masks, words_ words each
  // The board is laid out as the region's bounding box when the box fits in its words
  // (cells outside the region count as filled), so that neighbours are shifts: bit
  // bitOf_[cell] of the board is the cell, cellOfBit_ the way back (a bit past the last word
  // is cellCount_: the board is full). Otherwise bit i is cell i.
  std::vector<int32_t> bitOf_;
  std::vector<int32_t> cellOfBit_;
  std::vector<uint64_t> filledAtStart_;  // the bits that are no cell of the region
  // Pockets: with the box layout and pieces of 2 cells or more, a placement that leaves a
  // pocket of one empty cell (or of two, with pieces of 3 or more and lines of more than 3
  // cells: on strips of 3 the test of pairs cost more than it saved) is not tried. The masks
  // have words_ words (one or two).
  bool pockets_ = false, pairPockets_ = false;
  int32_t stride_ = 0, smallestArea_ = 0;
  std::vector<uint64_t> inBox_, notLineStart_, notLineEnd_;
  // In space, a box of one or two words is laid out line by line and plane by plane in the
  // search's order (AxesInSpace), and the pocket test looks for a cube with no empty cube
  // beside it along any axis: the lines are stride_ apart, the planes planeStride_.
  bool spacePockets_ = false;
  int32_t planeStride_ = 0;
  std::vector<uint64_t> notPlaneStart_, notPlaneEnd_;
  std::vector<uint64_t> typesAt_;  // types with a row in slot (f * 2^nearBits_ + s) * types + t
  bool singles_ = true;            // every type a single piece
  int32_t firstType_;
  std::vector<int32_t> firstRows_;
};

}  // namespace polysolve
