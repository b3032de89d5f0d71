#include "polysolve/exact_cover_search.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace polysolve {

using pieces::DrawingCell;

ExactCoverSearch::ExactCoverSearch(const Puzzle& puzzle, const CoverMatrix& matrix,
                                   const SymmetryBreak& symmetry)
    : cellCount_(matrix.cellCount),
      typeCount_(static_cast<int32_t>(puzzle.types.size())),
      pieceCount_(puzzle.pieceCount),
      words_((matrix.cellCount + 63) / 64),
      rowType_(matrix.type),
      firstType_(symmetry.firstType),
      firstRows_(symmetry.firstRows) {
  for (const PieceType& type : puzzle.types) {
    copies_.push_back(static_cast<int32_t>(type.pieces.size()));
    singles_ = singles_ && type.pieces.size() == 1;
  }
  int32_t rows = matrix.Rows();
  if (words_ <= 1) {
    LayOutOneWord(puzzle);
    rowMask_.assign(rows, 0);
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k) {
        rowMask_[row] |= uint64_t{1} << bitOf_[matrix.cells[k]];
      }
    }
  } else {
    pairBegin_.push_back(0);
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k) {
        int32_t word = matrix.cells[k] / 64;
        uint64_t bit = uint64_t{1} << (matrix.cells[k] % 64);
        if (pairWord_.size() > static_cast<size_t>(pairBegin_.back()) && pairWord_.back() == word) {
          pairBits_.back() |= bit;
        } else {
          pairWord_.push_back(word);
          pairBits_.push_back(bit);
        }
      }
      pairBegin_.push_back(static_cast<int32_t>(pairWord_.size()));
    }
  }
  // The rows of the search's steps, by first cell and type: all but those of the first type.
  std::vector<int32_t> count(static_cast<size_t>(cellCount_) * typeCount_ + 1, 0);
  typesAt_.assign(cellCount_, 0);
  for (int32_t row = 0; row < rows; ++row) {
    if (rowType_[row] == firstType_) continue;
    ++count[static_cast<size_t>(matrix.First(row)) * typeCount_ + rowType_[row] + 1];
    typesAt_[matrix.First(row)] |= uint64_t{1} << rowType_[row];
  }
  slotBegin_.assign(count.size(), 0);
  for (size_t slot = 1; slot < count.size(); ++slot) {
    slotBegin_[slot] = slotBegin_[slot - 1] + count[slot];
  }
  slotRows_.assign(slotBegin_.back(), 0);
  std::vector<int32_t> next(slotBegin_.begin(), slotBegin_.end() - 1);
  for (int32_t row = 0; row < rows; ++row) {
    if (rowType_[row] == firstType_) continue;
    slotRows_[next[static_cast<size_t>(matrix.First(row)) * typeCount_ + rowType_[row]]++] = row;
  }
  if (words_ <= 1) {
    for (int32_t row : slotRows_) slotMasks_.push_back(rowMask_[row]);
  }
}

void ExactCoverSearch::LayOutOneWord(const Puzzle& puzzle) {
  bitOf_.resize(cellCount_);
  cellOfBit_.assign(65, cellCount_);  // bit 64: the board is full
  int32_t top = 0, left = 0, height = 0, width = 0;
  if (cellCount_ > 0) {
    int32_t bottom = puzzle.region[0].row, right = puzzle.region[0].column;
    top = bottom;
    left = right;
    for (const DrawingCell& cell : puzzle.region) {
      top = std::min(top, cell.row);
      bottom = std::max(bottom, cell.row);
      left = std::min(left, cell.column);
      right = std::max(right, cell.column);
    }
    height = bottom - top + 1;
    width = right - left + 1;
  }
  // The region's cells are in search order, column by column when it is wider than tall:
  // the box's cells in that same order keep the region's in order.
  bool byColumns = width > height;
  bool box = height * width <= 64;
  for (int32_t i = 0; i < cellCount_; ++i) {
    const DrawingCell& cell = puzzle.region[i];
    int32_t r = cell.row - top, c = cell.column - left;
    bitOf_[i] = !box ? i : byColumns ? c * height + r : r * width + c;
    cellOfBit_[bitOf_[i]] = i;
  }
  filledAtStart_ = ~uint64_t{0};
  for (int32_t i = 0; i < cellCount_; ++i) filledAtStart_ &= ~(uint64_t{1} << bitOf_[i]);

  smallestArea_ = INT32_MAX;
  for (const PieceType& type : puzzle.types) {
    smallestArea_ = std::min(smallestArea_, static_cast<int32_t>(type.shape.size()));
  }
  pockets_ = box && cellCount_ > 0 && smallestArea_ >= 2;
  if (!pockets_) return;
  stride_ = byColumns ? height : width;
  int32_t area = height * width;
  inBox_ = area == 64 ? ~uint64_t{0} : (uint64_t{1} << area) - 1;
  for (int32_t b = 0; b < area; ++b) {
    if (b % stride_ != 0) notLineStart_ |= uint64_t{1} << b;
    if (b % stride_ != stride_ - 1) notLineEnd_ |= uint64_t{1} << b;
  }
}

// One walk through the search: the board, the pieces left and the rows placed.
class SearchWalk {
 public:
  // With every type a single piece, counts are kept for boards with at least this many pieces
  // left: below it the subtrees are too small to pay for the look-up.
  static constexpr int32_t MemoPieces = 6;

  SearchWalk(const ExactCoverSearch& search, const std::atomic<bool>& stop)
      : s_(search), stop_(stop), board_(std::max(search.words_, 1), 0) {
    // Bits past the region count as filled, so the first empty bit is always a cell.
    int32_t spare = static_cast<int32_t>(board_.size()) * 64 - s_.cellCount_;
    if (spare > 0) board_.back() = ~uint64_t{0} << (64 - spare);
    if (s_.words_ <= 1) board_[0] = s_.filledAtStart_;
    remaining_ = s_.copies_;
    for (int32_t t = 0; t < s_.typeCount_; ++t) {
      if (remaining_[t] > 0) available_ |= uint64_t{1} << t;
    }
    stack_.assign(s_.pieceCount_ + 1, 0);
  }

  bool Fits(int32_t row) const {
    if (s_.words_ <= 1) return (board_[0] & s_.rowMask_[row]) == 0;
    for (int32_t k = s_.pairBegin_[row]; k < s_.pairBegin_[row + 1]; ++k) {
      if (board_[s_.pairWord_[k]] & s_.pairBits_[k]) return false;
    }
    return true;
  }

  void Toggle(int32_t row) {
    if (s_.words_ <= 1) {
      board_[0] ^= s_.rowMask_[row];
      return;
    }
    for (int32_t k = s_.pairBegin_[row]; k < s_.pairBegin_[row + 1]; ++k) {
      board_[s_.pairWord_[k]] ^= s_.pairBits_[k];
    }
  }

  void Place(int32_t row) {
    Toggle(row);
    int32_t t = s_.rowType_[row];
    if (--remaining_[t] == 0) available_ &= ~(uint64_t{1} << t);
    stack_[depth_++] = row;
  }

  void Unplace(int32_t row) {
    Toggle(row);
    int32_t t = s_.rowType_[row];
    if (remaining_[t]++ == 0) available_ |= uint64_t{1} << t;
    --depth_;
  }

  // The first empty cell at or after the word of from, or cellCount_ when there is none.
  int32_t FirstEmpty(int32_t from) const {
    if (s_.words_ <= 1) return cellOfBit_[std::countr_one(board_[0])];
    for (size_t w = static_cast<size_t>(from) / 64; w < board_.size(); ++w) {
      if (~board_[w]) return static_cast<int32_t>(w * 64) + std::countr_one(board_[w]);
    }
    return s_.cellCount_;
  }

  // Whether the board holds a pocket of one empty cell, or with pairs of two, anywhere: an
  // empty cell without an empty neighbour, or two neighbours that are each other's only
  // empty neighbour. A few shifts and no loop.
  static bool TinyPocket(uint64_t board, uint64_t inBox, uint64_t notStart, uint64_t notEnd,
                         int32_t stride, bool pairs) {
    uint64_t empty = ~board & inBox;
    uint64_t up = empty >> stride, down = (empty << stride) & inBox;
    uint64_t left = (empty & notStart) >> 1, right = (empty & notEnd) << 1;
    if (empty & ~(up | down | left | right)) return true;
    if (!pairs) return false;
    // The cells with one empty neighbour, and whether two of them are neighbours.
    uint64_t many = (up & down) | (left & right) | ((up | down) & (left | right));
    uint64_t one = empty & ~many;
    uint64_t oneAround =
        (one >> stride) | (one << stride) | ((one & notStart) >> 1) | ((one & notEnd) << 1);
    return (one & oneAround) != 0;
  }

  // Places prefix's rows; false when one of them does not fit.
  bool PlaceAll(std::span<const int32_t> prefix) {
    for (int32_t row : prefix) {
      if (!Fits(row) || remaining_[s_.rowType_[row]] == 0) return false;
      Place(row);
    }
    return true;
  }

  // Walk<false> for a board of one word, held in a register: the search's inner loop for
  // regions of at most 64 cells. What it reads often is copied into locals first, so that
  // the stores to the stack do not make the compiler load it again for every row.
  bool WalkOneWord(uint64_t board) {
    if (stop_.load(std::memory_order_relaxed)) return false;
    if (depth_ == pieceCount_) {
      (*sink_)(std::span<const int32_t>(stack_.data(), depth_));
      return true;
    }
    const uint64_t* const masks = masks_;
    const bool tiny = s_.pockets_;
    const uint64_t inBox = s_.inBox_, notStart = s_.notLineStart_, notEnd = s_.notLineEnd_;
    const int32_t stride = s_.stride_;
    const bool pairs = s_.smallestArea_ > 2;
    int32_t cell = cellOfBit_[std::countr_one(board)];
    size_t slots = static_cast<size_t>(cell) * typeCount_;
    for (uint64_t types = typesAt_[cell] & available_; types != 0; types &= types - 1) {
      int32_t t = std::countr_zero(types);
      size_t slot = slots + t;
      for (int32_t k = slotBegin_[slot], end = slotBegin_[slot + 1]; k < end; ++k) {
        uint64_t mask = masks[k];
        if (board & mask) continue;
        uint64_t next = board | mask;
        if (tiny && TinyPocket(next, inBox, notStart, notEnd, stride, pairs)) continue;
        if (--remaining_[t] == 0) available_ &= ~(uint64_t{1} << t);
        stack_[depth_++] = slotRows_[k];
        bool going = WalkOneWord(next);
        --depth_;
        if (remaining_[t]++ == 0) available_ |= uint64_t{1} << t;
        if (!going) return false;
      }
    }
    return true;
  }

  // The number of completions of the rows placed so far on a board of one word, the loop of
  // WalkOneWord without the stack. Where pieces of a single type are left (and two or more of
  // them), the count depends on the board alone and goes into the memo. 0 once stopped.
  int64_t CountOneWord(uint64_t board, ExactCoverSearch::CountMemo& memo) {
    if (stop_.load(std::memory_order_relaxed)) {
      stopped_ = true;
      return 0;
    }
    if (depth_ == pieceCount_) return 1;
    uint64_t tag = 0;
    int64_t count = 0;
    if (s_.singles_) {
      if (pieceCount_ - depth_ >= MemoPieces) {
        tag = available_ | uint64_t{1} << 63;
        if (memo.Find(board, tag, count)) return count;
      }
    } else if ((available_ & (available_ - 1)) == 0) {
      int32_t t = std::countr_zero(available_);
      if (remaining_[t] >= 2) {
        tag = (static_cast<uint64_t>(t) << 32 | static_cast<uint32_t>(remaining_[t])) + 1;
        if (memo.Find(board, tag, count)) return count;
      }
    }
    const uint64_t* const masks = masks_;
    const bool tiny = s_.pockets_;
    const uint64_t inBox = s_.inBox_, notStart = s_.notLineStart_, notEnd = s_.notLineEnd_;
    const int32_t stride = s_.stride_;
    const bool pairs = s_.smallestArea_ > 2;
    int32_t cell = cellOfBit_[std::countr_one(board)];
    size_t slots = static_cast<size_t>(cell) * typeCount_;
    for (uint64_t types = typesAt_[cell] & available_; types != 0; types &= types - 1) {
      int32_t t = std::countr_zero(types);
      size_t slot = slots + t;
      for (int32_t k = slotBegin_[slot], end = slotBegin_[slot + 1]; k < end; ++k) {
        uint64_t mask = masks[k];
        if (board & mask) continue;
        uint64_t next = board | mask;
        if (tiny && TinyPocket(next, inBox, notStart, notEnd, stride, pairs)) continue;
        if (--remaining_[t] == 0) available_ &= ~(uint64_t{1} << t);
        ++depth_;
        count += CountOneWord(next, memo);
        --depth_;
        if (remaining_[t]++ == 0) available_ |= uint64_t{1} << t;
        if (stopped_) return 0;
      }
    }
    if (tag != 0) memo.Store(board, tag, count);
    return count;
  }

  // Every completion of the rows placed so far; with a depth limit, the branches at that
  // depth instead. Returns false when stopped.
  template <bool Split>
  bool Walk(int32_t from, int32_t depthLimit) {
    if (stop_.load(std::memory_order_relaxed)) return false;
    int32_t depth = depth_;
    if (depth == s_.pieceCount_ || (Split && depth == depthLimit)) {
      if constexpr (Split) {
        parts_.emplace_back(stack_.begin(), stack_.begin() + depth_);
      } else {
        (*sink_)(std::span<const int32_t>(stack_.data(), depth_));
      }
      return true;
    }
    if (depth == 0 && s_.firstType_ >= 0) {
      for (int32_t row : s_.firstRows_) {
        if (!Fits(row)) continue;
        Place(row);
        bool going = !Split && s_.words_ <= 1 ? WalkOneWord(board_[0]) : Walk<Split>(0, depthLimit);
        Unplace(row);
        if (!going) return false;
      }
      return true;
    }
    int32_t cell = FirstEmpty(from);
    if (cell >= s_.cellCount_) return true;
    size_t slots = static_cast<size_t>(cell) * s_.typeCount_;
    for (uint64_t types = s_.typesAt_[cell] & available_; types != 0; types &= types - 1) {
      size_t slot = slots + std::countr_zero(types);
      for (int32_t k = s_.slotBegin_[slot]; k < s_.slotBegin_[slot + 1]; ++k) {
        int32_t row = s_.slotRows_[k];
        if (!Fits(row)) continue;
        Place(row);
        bool going = Walk<Split>(cell, depthLimit);
        Unplace(row);
        if (!going) return false;
      }
    }
    return true;
  }

  const ExactCoverSearch& s_;
  const std::atomic<bool>& stop_;
  std::vector<uint64_t> board_;
  std::vector<int32_t> remaining_;
  uint64_t available_ = 0;
  std::vector<int32_t> stack_;  // the rows placed, the first depth_ of them
  int32_t depth_ = 0;
  // The search's tables, at hand for the inner loop.
  const int32_t pieceCount_ = s_.pieceCount_, typeCount_ = s_.typeCount_;
  const uint64_t* const typesAt_ = s_.typesAt_.data();
  const int32_t* const slotBegin_ = s_.slotBegin_.data();
  const int32_t* const slotRows_ = s_.slotRows_.data();
  const uint64_t* const masks_ = s_.slotMasks_.data();
  const int32_t* const cellOfBit_ = s_.cellOfBit_.data();
  const ExactCoverSearch::Sink* sink_ = nullptr;
  std::vector<std::vector<int32_t>> parts_;
  bool stopped_ = false;
};

namespace {

// The parts one level deeper: each part's branches one placement further, in order; a part
// that is complete stays as it is.
std::vector<std::vector<int32_t>> Deeper(const ExactCoverSearch& search, SearchWalk& walk,
                                         const std::vector<std::vector<int32_t>>& parts) {
  std::vector<std::vector<int32_t>> deeper;
  for (const std::vector<int32_t>& part : parts) {
    if (static_cast<int32_t>(part.size()) == search.PieceCount()) {
      deeper.push_back(part);
      continue;
    }
    walk.PlaceAll(part);
    walk.Walk<true>(0, static_cast<int32_t>(part.size()) + 1);
    for (auto row = part.rbegin(); row != part.rend(); ++row) walk.Unplace(*row);
    for (auto& branch : walk.parts_) deeper.push_back(std::move(branch));
    walk.parts_.clear();
  }
  return deeper;
}

}  // namespace

std::vector<std::vector<int32_t>> ExactCoverSearch::Split(int32_t depth) const {
  std::atomic<bool> never{false};
  SearchWalk walk(*this, never);
  std::vector<std::vector<int32_t>> parts = {{}};
  for (int32_t level = 0; level < depth && level < pieceCount_; ++level) {
    parts = Deeper(*this, walk, parts);
  }
  return parts;
}

std::vector<std::vector<int32_t>> ExactCoverSearch::SplitInto(int32_t minParts) const {
  std::atomic<bool> never{false};
  SearchWalk walk(*this, never);
  std::vector<std::vector<int32_t>> parts = {{}};
  for (int32_t level = 0; level < pieceCount_; ++level) {
    parts = Deeper(*this, walk, parts);
    if (static_cast<int32_t>(parts.size()) >= minParts) break;
  }
  return parts;
}

bool ExactCoverSearch::Run(std::span<const int32_t> prefix, const std::atomic<bool>& stop,
                           const Sink& sink) const {
  SearchWalk walk(*this, stop);
  walk.sink_ = &sink;
  if (!walk.PlaceAll(prefix)) return true;
  if (words_ <= 1 && (!prefix.empty() || firstType_ < 0)) return walk.WalkOneWord(walk.board_[0]);
  return walk.Walk<false>(0, -1);
}

size_t ExactCoverSearch::CountMemo::Slot(uint64_t board, uint64_t tag) const {
  uint64_t hash = (board ^ (tag * 0xff51afd7ed558ccdULL)) * 0x9e3779b97f4a7c15ULL;
  return static_cast<size_t>(hash >> 20) & (entries_.size() - 1);
}

bool ExactCoverSearch::CountMemo::Find(uint64_t board, uint64_t tag, int64_t& count) const {
  if (entries_.empty()) return false;
  for (size_t i = Slot(board, tag);; i = (i + 1) & (entries_.size() - 1)) {
    const Entry& entry = entries_[i];
    if (entry.tag == 0) return false;
    if (entry.board == board && entry.tag == tag) {
      count = entry.count;
      return true;
    }
  }
}

void ExactCoverSearch::CountMemo::Store(uint64_t board, uint64_t tag, int64_t count) {
  // At most half full, and at most 2^20 entries (24 MiB).
  constexpr size_t Largest = size_t{1} << 20;
  if (2 * (used_ + 1) > entries_.size()) {
    if (entries_.size() >= Largest) return;
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(old.empty() ? 4096 : 2 * old.size(), Entry{});
    used_ = 0;
    for (const Entry& entry : old) {
      if (entry.tag != 0) Store(entry.board, entry.tag, entry.count);
    }
  }
  size_t i = Slot(board, tag);
  while (entries_[i].tag != 0) i = (i + 1) & (entries_.size() - 1);
  entries_[i] = {board, tag, count};
  ++used_;
}

int64_t ExactCoverSearch::Count(std::span<const int32_t> prefix, const std::atomic<bool>& stop,
                                CountMemo& memo) const {
  SearchWalk walk(*this, stop);
  if (!walk.PlaceAll(prefix)) return 0;
  if (words_ <= 1 && (!prefix.empty() || firstType_ < 0)) {
    int64_t count = walk.CountOneWord(walk.board_[0], memo);
    return walk.stopped_ ? -1 : count;
  }
  int64_t count = 0;
  Sink sink = [&](std::span<const int32_t>) { ++count; };
  walk.sink_ = &sink;
  return walk.Walk<false>(0, -1) ? count : -1;
}

}  // namespace polysolve
