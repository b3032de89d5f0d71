// A line on a terminal that shows how far a long run has come, redrawn at most a few times a
// second, and gone again when the run is done.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace polymesh {

class ProgressLine {
 public:
  // Shows nothing unless standard error is a terminal.
  ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }

  // "what done of total", unless the line was drawn less than a quarter of a second ago.
  void Show(const char* what, size_t done, size_t total);
  // Removes the line, so that what follows starts on a clean one.
  void Clear();

 private:
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace polymesh
