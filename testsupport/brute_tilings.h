// The completions of a board with some pieces already on it, counted the plain way for the
// tests of what is built on the search, with code that shares nothing with it.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "pieces/drawing_cell.h"

namespace testsupport {

// Every way the pieces fill the empty cells of a board, counted the plain way: each step covers
// the first empty cell (in row order) with every orientation of every piece left, with no
// shortcut. The board is a grid of flags around the cells, with a margin.
class BruteCounter {
 public:
  using Cell = pieces::DrawingCell;
  using Cells = std::vector<Cell>;

  BruteCounter(const std::set<Cell>& empty, const std::vector<Cells>& pieces, bool oneSided) {
    int32_t top = INT32_MAX, left = INT32_MAX, bottom = INT32_MIN, right = INT32_MIN;
    for (Cell cell : empty) {
      top = std::min(top, cell.row), left = std::min(left, cell.column);
      bottom = std::max(bottom, cell.row), right = std::max(right, cell.column);
    }
    const int32_t margin = 5;
    top_ = top - margin, left_ = left - margin;
    width_ = right - left + 1 + 2 * margin;
    open_.assign(static_cast<size_t>(width_) * (bottom - top + 1 + 2 * margin), false);
    for (Cell cell : empty) open_[Index(cell)] = true;
    left_count_ = static_cast<int32_t>(empty.size());
    for (const Cells& piece : pieces) {
      std::vector<std::vector<int32_t>> offsets;
      for (const Cells& shape : Orientations(piece, oneSided)) {
        std::vector<int32_t> offset;
        for (Cell cell : shape) {
          offset.push_back((cell.row - shape[0].row) * width_ + cell.column - shape[0].column);
        }
        offsets.push_back(offset);
      }
      offsets_.push_back(offsets);
    }
    used_.assign(pieces.size(), false);
    placedCells_.resize(pieces.size());
  }

  // Completions up to limit; the cells of each piece in the first one go into first.
  int64_t Count(int64_t limit, std::vector<Cells>* first = nullptr) {
    limit_ = limit;
    first_ = first;
    count_ = 0;
    Walk(0);
    return count_;
  }

  // Every distinct orientation, normalized, each with its cells sorted.
  static std::vector<Cells> Orientations(const Cells& piece, bool oneSided) {
    std::set<Cells> seen;
    for (int t = 0; t < (oneSided ? 4 : 8); ++t) {
      Cells turned;
      for (Cell cell : piece) {
        int32_t r = cell.row, c = t >= 4 ? -cell.column : cell.column;
        for (int q = 0; q < t % 4; ++q) std::tie(r, c) = std::make_pair(c, -r);
        turned.push_back({r, c});
      }
      seen.insert(Normalized(turned));
    }
    return {seen.begin(), seen.end()};
  }

  static Cells Normalized(Cells cells) {
    int32_t top = INT32_MAX, left = INT32_MAX;
    for (Cell cell : cells) top = std::min(top, cell.row), left = std::min(left, cell.column);
    for (Cell& cell : cells) cell = {cell.row - top, cell.column - left};
    std::sort(cells.begin(), cells.end());
    return cells;
  }

 private:
  size_t Index(Cell cell) const {
    return static_cast<size_t>(cell.row - top_) * width_ + cell.column - left_;
  }

  void Walk(size_t from) {
    if (count_ >= limit_) return;
    if (left_count_ == 0) {
      if (++count_ == 1 && first_) *first_ = placedCells_;
      return;
    }
    size_t target = from;
    while (!open_[target]) ++target;
    for (size_t p = 0; p < offsets_.size(); ++p) {
      if (used_[p]) continue;
      for (const std::vector<int32_t>& offset : offsets_[p]) {
        if (!std::all_of(offset.begin(), offset.end(), [&](int32_t d) {
              return open_[static_cast<size_t>(static_cast<int64_t>(target) + d)];
            })) {
          continue;
        }
        Cells cells;
        for (int32_t d : offset) {
          size_t at = static_cast<size_t>(static_cast<int64_t>(target) + d);
          open_[at] = false;
          cells.push_back({static_cast<int32_t>(at) / width_ + top_,
                           static_cast<int32_t>(at) % width_ + left_});
        }
        used_[p] = true;
        placedCells_[p] = cells;
        left_count_ -= static_cast<int32_t>(offset.size());
        Walk(target);
        left_count_ += static_cast<int32_t>(offset.size());
        used_[p] = false;
        for (int32_t d : offset)
          open_[static_cast<size_t>(static_cast<int64_t>(target) + d)] = true;
      }
    }
  }

  int32_t top_ = 0, left_ = 0, width_ = 0, left_count_ = 0;
  std::vector<bool> open_;
  std::vector<std::vector<std::vector<int32_t>>> offsets_;
  std::vector<bool> used_;
  std::vector<Cells> placedCells_;
  int64_t limit_ = 0, count_ = 0;
  std::vector<Cells>* first_ = nullptr;
};

}  // namespace testsupport
