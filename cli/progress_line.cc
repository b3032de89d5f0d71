#include "cli/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace cli {

ProgressLine::ProgressLine()
    : active_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}

bool ProgressLine::Due() const {
  return active_ &&
         (!shown_ || std::chrono::steady_clock::now() - drawn_ >= std::chrono::milliseconds(250));
}

void ProgressLine::Show(std::string_view text) {
  if (!active_) return;
  std::fprintf(stderr, "\r\033[K%.*s", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  shown_ = true;
  drawn_ = std::chrono::steady_clock::now();
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

double ProgressLine::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace cli
