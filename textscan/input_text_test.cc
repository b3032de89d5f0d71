#include "textscan/input_text.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A folder of its own for each test, removed afterwards.
class LoadInputTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "input_text_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

  std::string folder_;
};

std::string ReadWithStream(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(LoadInputTextTest, ReadsARegularFileWholeWithAZeroAfterIt) {
  const std::string content("PolyminoType=1\r\nstart2d\0#=1\n", 28);
  std::string path = folder_ + "/pieces.txt";
  std::ofstream(path, std::ios::binary) << content;
  InputText text;
  ASSERT_EQ(LoadInputText(path.c_str(), text), LoadStatus::Loaded);
  EXPECT_EQ(std::string(text.View().begin(), text.View().end()), content);
  ASSERT_EQ(text.bytes.size(), content.size() + 1);
  EXPECT_EQ(text.bytes.back(), 0);
}

// Files under /proc report a size of 0 and hold bytes all the same.
TEST_F(LoadInputTextTest, ReadsAFileLongerThanItsReportedSize) {
  struct stat info;
  ASSERT_EQ(stat("/proc/version", &info), 0);
  ASSERT_EQ(info.st_size, 0) << "no longer a file that understates its size";
  std::string expected = ReadWithStream("/proc/version");
  ASSERT_FALSE(expected.empty());

  InputText text;
  ASSERT_EQ(LoadInputText("/proc/version", text), LoadStatus::Loaded);
  EXPECT_EQ(std::string(text.View().begin(), text.View().end()), expected);
  EXPECT_EQ(text.bytes.back(), 0);
}

// Nothing but a regular file is read, and none of the others may block: a named pipe without
// a writer would wait forever if opened the usual way, so the test stops itself instead.
TEST_F(LoadInputTextTest, RefusesEveryOtherKindOfFileWithoutBlocking) {
  std::string fifo = folder_ + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path :
       {fifo, std::string("/dev/null"), std::string("/dev/zero"), folder_}) {
    alarm(10);
    InputText text;
    EXPECT_EQ(LoadInputText(path.c_str(), text), LoadStatus::Unreadable) << path;
    alarm(0);
    EXPECT_EQ(text.length, 0) << path;
  }
}

TEST_F(LoadInputTextTest, AFileThatCannotBeOpenedIsNotFound) {
  InputText text;
  EXPECT_EQ(LoadInputText((folder_ + "/no_such_file.txt").c_str(), text), LoadStatus::NotFound);
}

}  // namespace
