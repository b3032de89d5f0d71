/*
 * Keeps one status line on standard error, redrawn in place by Show and erased by Clear.
 */
#include "polymesh/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace polymesh {

ProgressLine::ProgressLine() : enabled_(isatty(STDERR_FILENO) == 1) {}

void ProgressLine::Show(const char* what, size_t done, size_t total) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // Testing shown_ first lets the first draw, and the first after Clear, appear at once.
  if (shown_ && now - last_ < std::chrono::milliseconds(250)) return;
  last_ = now;
  shown_ = true;
  std::fprintf(stderr, "\r\033[Kpolymesh: %s %zu of %zu", what, done, total);
  std::fflush(stderr);
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace polymesh
