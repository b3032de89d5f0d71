#include "cli/progress_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace cli {

namespace {

using std::chrono::milliseconds;

// What a progress line writes, read back from a stream in memory, on a clock the test moves.
class ProgressLineTest : public testing::Test {
 protected:
  void SetUp() override { out_ = open_memstream(&buffer_, &size_); }
  void TearDown() override {
    std::fclose(out_);
    std::free(buffer_);
  }
  ProgressLine::Clock::time_point At(int ms) const {
    return ProgressLine::Clock::time_point{} + milliseconds(ms);
  }
  ProgressLine Line(bool terminal) {
    return ProgressLine(out_, terminal, [this] { return At(now_); });
  }
  std::string Written() {
    std::fflush(out_);
    return std::string(buffer_, size_);
  }

  int now_ = 0;  // milliseconds from the clock's epoch
  std::FILE* out_ = nullptr;
  char* buffer_ = nullptr;
  size_t size_ = 0;
};

// Drawn at once, then again once a quarter of a second has passed since the last drawing,
// and at once after the line was cleared.
TEST_F(ProgressLineTest, IsDueAQuarterOfASecondAfterItWasDrawn) {
  ProgressLine line = Line(true);
  EXPECT_TRUE(line.Due());
  line.Show("a");
  EXPECT_FALSE(line.Due());
  now_ = 249;
  EXPECT_FALSE(line.Due());
  now_ = 250;
  EXPECT_TRUE(line.Due());
  now_ = 300;
  line.Show("b");
  now_ = 549;
  EXPECT_FALSE(line.Due());
  now_ = 550;
  EXPECT_TRUE(line.Due());
  line.Show("c");
  line.Clear();
  EXPECT_TRUE(line.Due());
}

TEST_F(ProgressLineTest, DrawsInPlaceAndClearsOnce) {
  {
    ProgressLine line = Line(true);
    EXPECT_TRUE(line.Active());
    line.Clear();  // nothing shown: nothing to clear
    EXPECT_EQ(Written(), "");
    line.Show("1 of 3");
    line.Show("2 of 3");
    EXPECT_EQ(Written(), "\r\033[K1 of 3\r\033[K2 of 3");
    line.Clear();
    line.Clear();
    EXPECT_EQ(Written(), "\r\033[K1 of 3\r\033[K2 of 3\r\033[K");
    line.Show("again");
  }
  // Gone when the line is.
  EXPECT_EQ(Written(), "\r\033[K1 of 3\r\033[K2 of 3\r\033[K\r\033[Kagain\r\033[K");
}

TEST_F(ProgressLineTest, OffATerminalDrawsNothing) {
  {
    ProgressLine line = Line(false);
    EXPECT_FALSE(line.Active());
    EXPECT_FALSE(line.Due());
    line.Show("1 of 3");
    line.Clear();
  }
  EXPECT_EQ(Written(), "");
}

TEST_F(ProgressLineTest, CountsSecondsFromItsStart) {
  now_ = 5000;
  ProgressLine line = Line(false);
  now_ = 6250;
  EXPECT_DOUBLE_EQ(line.Seconds(), 1.25);
}

}  // namespace

}  // namespace cli
