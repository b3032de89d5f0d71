#include "fileio/full_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/time.h>

namespace {

extern "C" void Nothing(int) {}

// A pipe whose reader takes a little at a time while a timer interrupts the writer every
// millisecond: the writes come back short or interrupted, many times over.
TEST(WriteFully, ResumesShortAndInterruptedWritesWhereTheyStopped) {
  std::string data(4 << 20, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7919 % 251);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string read;
  std::thread reader([&] {
    // Slow enough that the pipe is full whenever the writer comes back: then a write is
    // interrupted before it has written anything, as well as after a part.
    char chunk[3000];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) != 0;) {
      if (n > 0) read.append(chunk, static_cast<size_t>(n));
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  struct sigaction action {
  }, old{};
  action.sa_handler = Nothing;  // no SA_RESTART: a blocked write returns what it wrote
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, &old);
  const itimerval every{{0, 1000}, {0, 1000}}, off{};
  setitimer(ITIMER_REAL, &every, nullptr);
  const int result = fileio::WriteFully(ends[1], data.data(), data.size());
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &old, nullptr);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(read.size(), data.size());
  EXPECT_TRUE(read == data);
}

TEST(WriteFully, ReportsTheErrorOfTheWriteThatFailed) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(fileio::WriteFully(full, "abc", 3), ENOSPC);
  close(full);
  EXPECT_EQ(fileio::WriteFully(-1, "abc", 3), EBADF);
}

}  // namespace
