// A line on standard error that shows how far a long run has come: drawn only when standard
// error is a terminal, redrawn in place, and gone again when the run is done.
#pragma once

#include <chrono>
#include <string_view>

namespace cli {

class ProgressLine {
 public:
  // Draws nothing unless standard error is a terminal. Its clock starts here.
  ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }

  bool Active() const { return active_; }
  // Whether the line is to be drawn now: it is active, and was last drawn a quarter of a
  // second ago or more, or never. For callers that could draw far more often than that.
  bool Due() const;
  // Draws the line as the text, in place of what it showed before.
  void Show(std::string_view text);
  // Removes the line, so that what follows starts on a clean one.
  void Clear();
  // Seconds since the line was made.
  double Seconds() const;

 private:
  bool active_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_{};
};

}  // namespace cli
