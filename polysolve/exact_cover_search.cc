#include "polysolve/exact_cover_search.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <numeric>

#include "polysolve/board_words.h"

namespace polysolve {

using pieces::DrawingCell;

ExactCoverSearch::ExactCoverSearch(const Puzzle& puzzle, const CoverMatrix& matrix,
                                   const SymmetryBreak& symmetry)
    : cellCount_(matrix.cellCount),
      typeCount_(static_cast<int32_t>(puzzle.types.size())),
      pieceCount_(puzzle.pieceCount),
      rowType_(matrix.type),
      firstType_(symmetry.firstType),
      firstRows_(symmetry.firstRows) {
  for (const PieceType& type : puzzle.types) {
    copies_.push_back(static_cast<int32_t>(type.pieces.size()));
    singles_ = singles_ && type.pieces.size() == 1;
  }
  LayOut(puzzle);
  int32_t rows = matrix.Rows();
  if (words_ <= 2) {
    rowMask_.assign(static_cast<size_t>(rows) * words_, 0);
    for (int32_t row = 0; row < rows; ++row) {
      uint64_t* mask = rowMask_.data() + static_cast<size_t>(row) * words_;
      for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k) {
        const int32_t bit = bitOf_[matrix.cells[k]];
        mask[bit / 64] |= uint64_t{1} << (bit % 64);
      }
    }
  } else {
    pairBegin_.push_back(0);
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t k = matrix.begin[row]; k < matrix.begin[row + 1]; ++k) {
        int32_t word = bitOf_[matrix.cells[k]] / 64;
        uint64_t bit = uint64_t{1} << (bitOf_[matrix.cells[k]] % 64);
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
  // The rows of the search's steps, by first cell, the fill state of the cells after it and
  // type: all but those of the first type. A row is listed under every state it fits.
  // With the box layout and its stride, the cells after the first one up to the one beside it
  // in the next line and one more (stride + 1 bits), at most NearCells; else 6.
  nearBits_ = words_ > 2 ? 0 : stride_ > 0 ? std::min(stride_ + 1, NearCells) : 6;
  const int32_t states = 1 << nearBits_;
  std::vector<uint64_t> near(rows, 0);
  if (words_ <= 2) {
    for (int32_t row = 0; row < rows; ++row) {
      const uint64_t* mask = rowMask_.data() + static_cast<size_t>(row) * words_;
      int32_t bit = bitOf_[matrix.First(row)];
      uint64_t after =
          words_ == 1 ? BitsAfter(mask[0], bit) : BitsAfter(TwoWords{mask[0], mask[1]}, bit);
      near[row] = after & (states - 1);
    }
  }
  auto slotOf = [&](int32_t row, int32_t state) {
    return (static_cast<size_t>(matrix.First(row)) * states + state) * typeCount_ + rowType_[row];
  };
  // Each row under the states that leave its near bits alone: the subsets of the others.
  auto forEachState = [&](int32_t row, auto&& visit) {
    const int32_t free = (states - 1) & ~static_cast<int32_t>(near[row]);
    for (int32_t state = free;; state = (state - 1) & free) {
      visit(state);
      if (state == 0) break;
    }
  };
  // slotBegin_ counts each slot's rows at the slot after it, then, summed, holds where each
  // slot's rows begin.
  slotBegin_.assign(static_cast<size_t>(cellCount_) * states * typeCount_ + 1, 0);
  typesAt_.assign(static_cast<size_t>(cellCount_) * states, 0);
  for (int32_t row = 0; row < rows; ++row) {
    if (rowType_[row] == firstType_) continue;
    const uint64_t type = uint64_t{1} << rowType_[row];
    const size_t at = static_cast<size_t>(matrix.First(row)) * states;
    forEachState(row, [&](int32_t state) {
      ++slotBegin_[slotOf(row, state) + 1];
      typesAt_[at + state] |= type;
    });
  }
  std::partial_sum(slotBegin_.begin(), slotBegin_.end(), slotBegin_.begin());
  // Filled in row order, each slot's next place counted up from its beginning; the beginnings
  // are then where the next slot's rows begin, and move back by one slot.
  slotRows_.assign(slotBegin_.back(), 0);
  for (int32_t row = 0; row < rows; ++row) {
    if (rowType_[row] == firstType_) continue;
    forEachState(row, [&](int32_t state) { slotRows_[slotBegin_[slotOf(row, state)]++] = row; });
  }
  std::copy_backward(slotBegin_.begin(), slotBegin_.end() - 1, slotBegin_.end());
  slotBegin_[0] = 0;
  if (words_ <= 2) {
    slotMasks_.resize(slotRows_.size() * words_);
    uint64_t* out = slotMasks_.data();
    for (int32_t row : slotRows_) {
      out = std::copy_n(rowMask_.begin() + static_cast<ptrdiff_t>(row) * words_, words_, out);
    }
  }
}

std::vector<uint64_t> ExactCoverSearch::BitsOf(std::span<const int32_t> cells) const {
  std::vector<uint64_t> words(words_, 0);
  for (int32_t cell : cells) words[bitOf_[cell] / 64] |= uint64_t{1} << (bitOf_[cell] % 64);
  return words;
}

void ExactCoverSearch::MarkOutside() {
  std::vector<int32_t> all(cellCount_);
  for (int32_t i = 0; i < cellCount_; ++i) all[i] = i;
  filledAtStart_ = BitsOf(all);
  for (uint64_t& word : filledAtStart_) word = ~word;
}

void ExactCoverSearch::LayOut(const Puzzle& puzzle) {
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
  // One word for a region of at most 64 cells, two for one of at most 128 whose box fits in
  // them, the box when it fits. A region in space is laid out cell by cell in search order.
  int32_t area = height * width;
  bool box = puzzle.grid == Grid::Square && (area <= 64 || (cellCount_ > 64 && area <= 128));
  words_ = std::max(1, box ? (area + 63) / 64 : (cellCount_ + 63) / 64);
  // The region's cells are in search order, column by column when it is wider than tall:
  // the box's cells in that same order keep the region's in order.
  bool byColumns = width > height;
  bitOf_.resize(cellCount_);
  cellOfBit_.assign(static_cast<size_t>(words_) * 64 + 1, cellCount_);
  for (int32_t i = 0; i < cellCount_; ++i) {
    const DrawingCell& cell = puzzle.region[i];
    int32_t r = cell.row - top, c = cell.column - left;
    bitOf_[i] = !box ? i : byColumns ? c * height + r : r * width + c;
    cellOfBit_[bitOf_[i]] = i;
  }
  MarkOutside();

  smallestArea_ = INT32_MAX;
  for (const PieceType& type : puzzle.types) {
    smallestArea_ = std::min(smallestArea_, static_cast<int32_t>(type.shape.size()));
  }
  if (puzzle.grid == Grid::Cubic) {
    LayOutInSpace(puzzle);
    return;
  }
  pockets_ = box && cellCount_ > 0 && smallestArea_ >= 2;
  if (!pockets_) return;
  stride_ = byColumns ? height : width;
  pairPockets_ = smallestArea_ > 2 && stride_ > 3;
  inBox_.assign(words_, 0);
  notLineStart_.assign(words_, 0);
  notLineEnd_.assign(words_, 0);
  for (int32_t b = 0; b < area; ++b) {
    uint64_t bit = uint64_t{1} << (b % 64);
    inBox_[b / 64] |= bit;
    if (b % stride_ != 0) notLineStart_[b / 64] |= bit;
    if (b % stride_ != stride_ - 1) notLineEnd_[b / 64] |= bit;
  }
}

void ExactCoverSearch::LayOutInSpace(const Puzzle& puzzle) {
  // The box in the search's order: bit ((slow * mid) + middle) * fast + fastest, with the
  // extents of the region's axes from the longest (AxesInSpace).
  const std::array<int32_t, 3> axes = AxesInSpace(puzzle.region);
  std::array<int32_t, 3> low = {INT32_MAX, INT32_MAX, INT32_MAX}, extent = {0, 0, 0};
  for (const DrawingCell& cell : puzzle.region) {
    for (int32_t a = 0; a < 3; ++a) low[a] = std::min(low[a], Coordinates(cell)[a]);
  }
  for (const DrawingCell& cell : puzzle.region) {
    for (int32_t a = 0; a < 3; ++a)
      extent[a] = std::max(extent[a], Coordinates(cell)[a] - low[a] + 1);
  }
  const int32_t fast = extent[axes[2]], mid = extent[axes[1]];
  const int32_t volume = fast * mid * extent[axes[0]];
  if (cellCount_ == 0 || smallestArea_ < 2 ||
      !(volume <= 64 || (cellCount_ > 64 && volume <= 128))) {
    return;
  }
  words_ = (volume + 63) / 64;
  cellOfBit_.assign(static_cast<size_t>(words_) * 64 + 1, cellCount_);
  for (int32_t i = 0; i < cellCount_; ++i) {
    const std::array<int32_t, 3> p = Coordinates(puzzle.region[i]);
    bitOf_[i] = ((p[axes[0]] - low[axes[0]]) * mid + p[axes[1]] - low[axes[1]]) * fast +
                p[axes[2]] - low[axes[2]];
    cellOfBit_[bitOf_[i]] = i;
  }
  MarkOutside();
  pockets_ = spacePockets_ = true;
  pairPockets_ = smallestArea_ > 2;
  stride_ = fast;
  planeStride_ = fast * mid;
  for (auto* masks : {&inBox_, &notLineStart_, &notLineEnd_, &notPlaneStart_, &notPlaneEnd_}) {
    masks->assign(words_, 0);
  }
  for (int32_t b = 0; b < volume; ++b) {
    uint64_t bit = uint64_t{1} << (b % 64);
    inBox_[b / 64] |= bit;
    if (b % fast != 0) notLineStart_[b / 64] |= bit;
    if (b % fast != fast - 1) notLineEnd_[b / 64] |= bit;
    if (b / fast % mid != 0) notPlaneStart_[b / 64] |= bit;
    if (b / fast % mid != mid - 1) notPlaneEnd_[b / 64] |= bit;
  }
}

// One walk through the search: the board, the pieces left and the rows placed.
class SearchWalk {
 public:
  // With every type a single piece, counts are kept for boards with at least this many pieces
  // left: below it the subtrees are too small to pay for the look-up.
  static constexpr int32_t MemoPieces = 6;

  SearchWalk(const ExactCoverSearch& search, const std::atomic<bool>& stop)
      : s_(search), stop_(stop), board_(search.filledAtStart_) {
    remaining_ = s_.copies_;
    for (int32_t t = 0; t < s_.typeCount_; ++t) {
      if (remaining_[t] > 0) available_ |= uint64_t{1} << t;
    }
    stack_.assign(s_.pieceCount_ + 1, 0);
  }

  bool Fits(int32_t row) const {
    if (s_.words_ <= 2) {
      const uint64_t* mask = s_.rowMask_.data() + static_cast<size_t>(row) * s_.words_;
      for (int32_t w = 0; w < s_.words_; ++w) {
        if (board_[w] & mask[w]) return false;
      }
      return true;
    }
    for (int32_t k = s_.pairBegin_[row]; k < s_.pairBegin_[row + 1]; ++k) {
      if (board_[s_.pairWord_[k]] & s_.pairBits_[k]) return false;
    }
    return true;
  }

  void Toggle(int32_t row) {
    if (s_.words_ <= 2) {
      const uint64_t* mask = s_.rowMask_.data() + static_cast<size_t>(row) * s_.words_;
      for (int32_t w = 0; w < s_.words_; ++w) board_[w] ^= mask[w];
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

  // The first empty cell at or after from, or cellCount_ when there is none.
  int32_t FirstEmpty(int32_t from) const {
    // Boards of more than two words are laid out cell by cell, so from's word comes first.
    size_t w = s_.words_ <= 2 ? 0 : static_cast<size_t>(from) / 64;
    for (; w < board_.size(); ++w) {
      if (~board_[w]) return cellOfBit_[w * 64 + std::countr_one(board_[w])];
    }
    return s_.cellCount_;
  }

  // Whether the board holds a pocket of one empty cell, or with pairs of two, anywhere: an
  // empty cell without an empty neighbour, or two neighbours that are each other's only
  // empty neighbour. A few shifts and no loop.
  template <class Word>
  static bool TinyPocket(Word board, Word inBox, Word notStart, Word notEnd, int32_t stride,
                         bool pairs) {
    Word empty = ~board & inBox;
    Word up = empty >> stride, down = (empty << stride) & inBox;
    Word left = (empty & notStart) >> 1, right = (empty & notEnd) << 1;
    if (static_cast<bool>(empty & ~(up | down | left | right))) return true;
    if (!pairs) return false;
    // The cells with one empty neighbour, and whether two of them are neighbours.
    Word many = (up & down) | (left & right) | ((up | down) & (left | right));
    Word one = empty & ~many;
    Word oneAround =
        (one >> stride) | (one << stride) | ((one & notStart) >> 1) | ((one & notEnd) << 1);
    return static_cast<bool>(one & oneAround);
  }

  // The masks of the pocket test in space, loaded once for a step.
  template <class Word>
  struct PocketMasks {
    Word inBox, notStart, notEnd, notPlaneStart, notPlaneEnd;
    int32_t stride, planeStride;
    bool pairs;
  };
  template <class Word>
  PocketMasks<Word> SpaceMasks() const {
    return {LoadWords<Word>(s_.inBox_.data()),
            LoadWords<Word>(s_.notLineStart_.data()),
            LoadWords<Word>(s_.notLineEnd_.data()),
            LoadWords<Word>(s_.notPlaneStart_.data()),
            LoadWords<Word>(s_.notPlaneEnd_.data()),
            s_.stride_,
            s_.planeStride_,
            s_.pairPockets_};
  }

  // The same in space, for pockets of one cube: the neighbours along the line, in the plane
  // (the lines before and after, within the plane) and in the planes before and after.
  template <class Word>
  static bool CubePocket(Word board, const PocketMasks<Word>& m) {
    Word empty = ~board & m.inBox;
    // Which of the cells have an empty neighbour, and which two or more.
    Word some{}, many{};
    for (Word side : Neighbours(empty, m)) {
      many = many | (some & side);
      some = some | side;
    }
    if (static_cast<bool>(empty & ~some)) return true;
    if (!m.pairs) return false;
    // Two neighbours that are each other's only empty neighbour.
    Word one = empty & ~many, oneAround{};
    for (Word side : Neighbours(one, m)) oneAround = oneAround | side;
    return static_cast<bool>(one & oneAround);
  }

  // For each direction, the cells whose neighbour that way is one of the cells given.
  template <class Word>
  static std::array<Word, 6> Neighbours(Word cells, const PocketMasks<Word>& m) {
    return {(cells & m.notStart) >> 1,
            (cells & m.notEnd) << 1,
            (cells & m.notPlaneStart) >> m.stride,
            (cells & m.notPlaneEnd) << m.stride,
            cells >> m.planeStride,
            (cells << m.planeStride) & m.inBox};
  }

  // Places prefix's rows; false when one of them does not fit.
  bool PlaceAll(std::span<const int32_t> prefix) {
    for (int32_t row : prefix) {
      if (!Fits(row) || remaining_[s_.rowType_[row]] == 0) return false;
      Place(row);
    }
    return true;
  }

  // The rest of the walk from the board as it stands, for a board of one or two words.
  bool WalkBoard() {
    if (s_.spacePockets_) {
      if (s_.words_ == 1) return WalkWords<uint64_t, true>(LoadWords<uint64_t>(board_.data()));
      return WalkWords<TwoWords, true>(LoadWords<TwoWords>(board_.data()));
    }
    if (s_.words_ == 1) return WalkWords<uint64_t, false>(LoadWords<uint64_t>(board_.data()));
    return WalkWords<TwoWords, false>(LoadWords<TwoWords>(board_.data()));
  }

  // Walk<false> for a board of one or two words, held in registers: the search's inner loop
  // for regions of at most 128 cells. What it reads often is copied into locals first, so
  // that the stores to the stack do not make the compiler load it again for every row.
  template <class Word, bool Space>
  bool WalkWords(Word board) {
    if (stop_.load(std::memory_order_relaxed)) return false;
    if (depth_ == pieceCount_) {
      (*sink_)(std::span<const int32_t>(stack_.data(), depth_));
      return true;
    }
    constexpr int32_t kWords = kWordsOf<Word>;
    const uint64_t* const masks = masks_;
    const bool tiny = s_.pockets_;
    Word inBox{}, notStart{}, notEnd{};
    if (tiny) {
      inBox = LoadWords<Word>(s_.inBox_.data());
      notStart = LoadWords<Word>(s_.notLineStart_.data());
      notEnd = LoadWords<Word>(s_.notLineEnd_.data());
    }
    const int32_t stride = s_.stride_;
    const bool pairs = s_.pairPockets_;
    PocketMasks<Word> space{};
    if constexpr (Space) space = SpaceMasks<Word>();
    int32_t bit = FilledBelow(board);
    size_t at = (static_cast<size_t>(cellOfBit_[bit]) << nearBits_) +
                static_cast<size_t>(BitsAfter(board, bit) & nearStates_);
    size_t slots = at * typeCount_;
    for (uint64_t types = typesAt_[at] & available_; types != 0; types &= types - 1) {
      int32_t t = std::countr_zero(types);
      size_t slot = slots + t;
      for (int32_t k = slotBegin_[slot], end = slotBegin_[slot + 1]; k < end; ++k) {
        Word mask = LoadWords<Word>(masks + static_cast<size_t>(k) * kWords);
        if (static_cast<bool>(board & mask)) continue;
        Word next = board | mask;
        if constexpr (Space) {
          if (CubePocket(next, space)) continue;
        } else if (tiny && TinyPocket(next, inBox, notStart, notEnd, stride, pairs)) {
          continue;
        }
        if (--remaining_[t] == 0) available_ &= ~(uint64_t{1} << t);
        stack_[depth_++] = slotRows_[k];
        bool going = WalkWords<Word, Space>(next);
        --depth_;
        if (remaining_[t]++ == 0) available_ |= uint64_t{1} << t;
        if (!going) return false;
      }
    }
    return true;
  }

  // The number of completions of the rows placed so far on a board of one or two words, the
  // loop of WalkWords without the stack. On a board of one word, where pieces of a single type
  // are left (and two or more of them), or every type is a single piece and enough are left,
  // the count depends on the board and the types left alone and goes into the memo. (Kept for
  // boards of two words too, the memo grew to 150 MB on the one-sided pentominoes in 5x18 and
  // saved no time.) 0 once stopped.
  template <class Word, bool Space>
  int64_t CountWords(Word board, ExactCoverSearch::CountMemo& memo) {
    if (stop_.load(std::memory_order_relaxed)) {
      stopped_ = true;
      return 0;
    }
    if (depth_ == pieceCount_) return 1;
    ExactCoverSearch::CountMemo::Key key{LowWord(board), 0};
    uint64_t& tag = key.tag;
    int64_t count = 0;
    constexpr bool kMemo = kWordsOf<Word> == 1;
    if (kMemo && s_.singles_) {
      if (pieceCount_ - depth_ >= MemoPieces) {
        tag = available_ | uint64_t{1} << 63;
        if (memo.Find(key, count)) return count;
      }
    } else if (kMemo && (available_ & (available_ - 1)) == 0) {
      int32_t t = std::countr_zero(available_);
      if (remaining_[t] >= 2) {
        tag = (static_cast<uint64_t>(t) << 32 | static_cast<uint32_t>(remaining_[t])) + 1;
        if (memo.Find(key, count)) return count;
      }
    }
    constexpr int32_t kWords = kWordsOf<Word>;
    const uint64_t* const masks = masks_;
    const bool tiny = s_.pockets_;
    Word inBox{}, notStart{}, notEnd{};
    if (tiny) {
      inBox = LoadWords<Word>(s_.inBox_.data());
      notStart = LoadWords<Word>(s_.notLineStart_.data());
      notEnd = LoadWords<Word>(s_.notLineEnd_.data());
    }
    const int32_t stride = s_.stride_;
    const bool pairs = s_.pairPockets_;
    PocketMasks<Word> space{};
    if constexpr (Space) space = SpaceMasks<Word>();
    int32_t bit = FilledBelow(board);
    size_t at = (static_cast<size_t>(cellOfBit_[bit]) << nearBits_) +
                static_cast<size_t>(BitsAfter(board, bit) & nearStates_);
    size_t slots = at * typeCount_;
    for (uint64_t types = typesAt_[at] & available_; types != 0; types &= types - 1) {
      int32_t t = std::countr_zero(types);
      size_t slot = slots + t;
      for (int32_t k = slotBegin_[slot], end = slotBegin_[slot + 1]; k < end; ++k) {
        Word mask = LoadWords<Word>(masks + static_cast<size_t>(k) * kWords);
        if (static_cast<bool>(board & mask)) continue;
        Word next = board | mask;
        if constexpr (Space) {
          if (CubePocket(next, space)) continue;
        } else if (tiny && TinyPocket(next, inBox, notStart, notEnd, stride, pairs)) {
          continue;
        }
        if (--remaining_[t] == 0) available_ &= ~(uint64_t{1} << t);
        ++depth_;
        count += CountWords<Word, Space>(next, memo);
        --depth_;
        if (remaining_[t]++ == 0) available_ |= uint64_t{1} << t;
        if (stopped_) return 0;
      }
    }
    if (tag != 0) memo.Store(key, count);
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
        bool going = !Split && s_.words_ <= 2 ? WalkBoard() : Walk<Split>(0, depthLimit);
        Unplace(row);
        if (!going) return false;
      }
      return true;
    }
    int32_t cell = FirstEmpty(from);
    if (cell >= s_.cellCount_) return true;
    // The lists of state 0 (the cells after it empty) hold every row of the cell.
    size_t at = static_cast<size_t>(cell) << s_.nearBits_;
    size_t slots = at * s_.typeCount_;
    for (uint64_t types = s_.typesAt_[at] & available_; types != 0; types &= types - 1) {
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
  const int32_t nearBits_ = s_.nearBits_;
  const uint64_t nearStates_ = (uint64_t{1} << s_.nearBits_) - 1;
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
  if (words_ <= 2 && (!prefix.empty() || firstType_ < 0)) return walk.WalkBoard();
  return walk.Walk<false>(0, -1);
}

namespace {

// A shard's lock for one look-up or store, taken only when it is free: a thread never waits
// for another. A look-up that finds the lock taken misses and a store is dropped, which costs
// time and never a count.
class ShardLock {
 public:
  explicit ShardLock(std::atomic_flag& busy)
      : busy_(busy),
        held_(!busy.test(std::memory_order_relaxed) &&
              !busy.test_and_set(std::memory_order_acquire)) {}
  ~ShardLock() {
    if (held_) busy_.clear(std::memory_order_release);
  }
  ShardLock(const ShardLock&) = delete;
  ShardLock& operator=(const ShardLock&) = delete;
  bool Held() const { return held_; }

 private:
  std::atomic_flag& busy_;
  const bool held_;
};

}  // namespace

size_t ExactCoverSearch::CountMemo::MaxEntries() {
  size_t largest = size_t{1} << 22;
  long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) {
    size_t share = static_cast<size_t>(pages) / 32 * static_cast<size_t>(pageSize) / sizeof(Entry);
    largest = std::min(largest, std::max(share, size_t{1} << 16));
  }
  return largest;
}

ExactCoverSearch::CountMemo::CountMemo()
    : shards_(new Shard[size_t{1} << ShardBits]),
      largestShard_(std::bit_floor(MaxEntries() >> ShardBits)) {}

uint64_t ExactCoverSearch::CountMemo::Hash(const Key& key) {
  return (key.board ^ (key.tag * 0xff51afd7ed558ccdULL)) * 0x9e3779b97f4a7c15ULL;
}

// The shard is picked by the hash's top bits, the slot within it by the bits below them.
void ExactCoverSearch::CountMemo::Insert(Shard& shard, uint64_t hash, const Entry& entry) {
  size_t mask = shard.entries.size() - 1;
  size_t i = static_cast<size_t>(hash >> 20) & mask;
  while (shard.entries[i].key.tag != 0) {
    if (shard.entries[i].key == entry.key) return;
    i = (i + 1) & mask;
  }
  shard.entries[i] = entry;
  ++shard.used;
}

bool ExactCoverSearch::CountMemo::Find(const Key& key, int64_t& count) const {
  uint64_t hash = Hash(key);
  Shard& shard = shards_[hash >> (64 - ShardBits)];
  ShardLock lock(shard.busy);
  if (!lock.Held() || shard.entries.empty()) return false;
  size_t mask = shard.entries.size() - 1;
  for (size_t i = static_cast<size_t>(hash >> 20) & mask;; i = (i + 1) & mask) {
    const Entry& entry = shard.entries[i];
    if (entry.key.tag == 0) return false;
    if (entry.key == key) {
      count = entry.count;
      return true;
    }
  }
}

void ExactCoverSearch::CountMemo::Store(const Key& key, int64_t count) {
  uint64_t hash = Hash(key);
  Shard& shard = shards_[hash >> (64 - ShardBits)];
  ShardLock lock(shard.busy);
  if (!lock.Held()) return;
  // At most half full.
  if (2 * (shard.used + 1) > shard.entries.size()) {
    if (shard.entries.size() >= largestShard_) return;
    std::vector<Entry> old = std::move(shard.entries);
    shard.entries.assign(old.empty() ? 64 : 2 * old.size(), Entry{});
    shard.used = 0;
    for (const Entry& entry : old) {
      if (entry.key.tag != 0) Insert(shard, Hash(entry.key), entry);
    }
  }
  Insert(shard, hash, {key, count});
}

int64_t ExactCoverSearch::Count(std::span<const int32_t> prefix, const std::atomic<bool>& stop,
                                CountMemo& memo) const {
  SearchWalk walk(*this, stop);
  if (!walk.PlaceAll(prefix)) return 0;
  // The walks on registers begin after the first type's placement.
  bool fast = !prefix.empty() || firstType_ < 0;
  if (words_ <= 2 && fast) {
    const uint64_t* board = walk.board_.data();
    int64_t count =
        spacePockets_
            ? (words_ == 1 ? walk.CountWords<uint64_t, true>(LoadWords<uint64_t>(board), memo)
                           : walk.CountWords<TwoWords, true>(LoadWords<TwoWords>(board), memo))
            : (words_ == 1 ? walk.CountWords<uint64_t, false>(LoadWords<uint64_t>(board), memo)
                           : walk.CountWords<TwoWords, false>(LoadWords<TwoWords>(board), memo));
    return walk.stopped_ ? -1 : count;
  }
  int64_t count = 0;
  Sink sink = [&](std::span<const int32_t>) { ++count; };
  walk.sink_ = &sink;
  return walk.Walk<false>(0, -1) ? count : -1;
}

}  // namespace polysolve
