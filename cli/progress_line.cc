/*
 * Redraws one line in place by returning to its start and erasing it. Show records the drawing
 * time that Due measures from, and Clear makes an active line due again.
 */
#include "cli/progress_line.h"

#include <unistd.h>

#include <utility>

namespace cli {

ProgressLine::ProgressLine()
    : ProgressLine(stderr, isatty(STDERR_FILENO) == 1, [] { return Clock::now(); }) {}

// The field now_ must stay declared before start_, whose initializer calls it.
ProgressLine::ProgressLine(std::FILE* out, bool terminal, std::function<Clock::time_point()> now)
    : out_(out), active_(terminal), now_(std::move(now)), start_(now_()) {}

bool ProgressLine::Due() const {
  return active_ && (!shown_ || now_() - drawn_ >= std::chrono::milliseconds(250));
}

void ProgressLine::Show(std::string_view text) {
  if (!active_) return;
  // The precision bounds the text, which need not end in a null.
  std::fprintf(out_, "\r\033[K%.*s", static_cast<int>(text.size()), text.data());
  std::fflush(out_);
  shown_ = true;
  drawn_ = now_();
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
  shown_ = false;
}

double ProgressLine::Seconds() const {
  return std::chrono::duration<double>(now_() - start_).count();
}

}  // namespace cli
