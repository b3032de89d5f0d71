/*
 * Compares ProgressText with exact strings, covering rounding, the singular form, large counts and
 * a search of no parts.
 */
#include "polysolve/progress_text.h"

#include <gtest/gtest.h>

namespace polysolve {

namespace {

TEST(ProgressText, ShowsTheShareOfPartsDone) {
  const struct {
    // Initialised as solutions, parts done, parts: {1, 5, 1024} is 0.49% and prints 0%, while {1,
    // 6, 1024} is 0.59% and prints 1%.
    SolveProgress progress;
    double seconds;
    const char* text;
  } cases[] = {
      {{0, 0, 1024}, 0, "0 solutions so far, 0% searched, 0.0 s"},
      {{12, 512, 1024}, 3.26, "12 solutions so far, 50% searched, 3.3 s"},
      {{7, 1, 3}, 0.04, "7 solutions so far, 33% searched, 0.0 s"},
      {{7, 2, 3}, 61.0, "7 solutions so far, 67% searched, 61.0 s"},
      {{2339, 1023, 1024}, 1, "2339 solutions so far, 100% searched, 1.0 s"},
      {{1, 5, 1024}, 1, "1 solution so far, 0% searched, 1.0 s"},
      {{1, 6, 1024}, 1, "1 solution so far, 1% searched, 1.0 s"},
      // Past two billion, which an int would not hold.
      {{5000000000, 1, 4}, 2, "5000000000 solutions so far, 25% searched, 2.0 s"},
      {{0, 0, 0}, 0.5, "0 solutions so far, 100% searched, 0.5 s"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressText(c.progress, c.seconds), c.text);
}

}  // namespace

}  // namespace polysolve
