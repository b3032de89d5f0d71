// A line on standard error that shows how far a long run has come: drawn only when standard
// error is a terminal, redrawn in place, and gone again when the run is done.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>

namespace cli {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  // Draws on standard error, and nothing unless it is a terminal. Its clock starts here.
  ProgressLine();
  // Draws on out, and nothing unless terminal, with now() as its clock.
  ProgressLine(std::FILE* out, bool terminal, std::function<Clock::time_point()> now);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }

  bool Active() const { return active_; }
  // Whether the line is to be drawn now: it is active, and was last drawn a quarter of a
  // second ago or more, or not since it was made or cleared. For callers that could draw far
  // more often than that.
  bool Due() const;
  // Draws the line as the text, in place of what it showed before.
  void Show(std::string_view text);
  // Removes the line, so that what follows starts on a clean one.
  void Clear();
  // Seconds since the line was made.
  double Seconds() const;

 private:
  std::FILE* out_;
  bool active_;
  std::function<Clock::time_point()> now_;
  bool shown_ = false;
  Clock::time_point start_;
  Clock::time_point drawn_{};
};

}  // namespace cli
