#include "fileio/replace_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(TemporaryName, FitsWithinTheLongestName) {
  EXPECT_EQ(fileio::TemporaryName("set.3mf", 255), "set.3mf.tmp-XXXXXX");
  EXPECT_EQ(fileio::TemporaryName(std::string(244, 'a'), 255),
            std::string(244, 'a') + ".tmp-XXXXXX");
  EXPECT_EQ(fileio::TemporaryName(std::string(255, 'a'), 255),
            std::string(244, 'a') + ".tmp-XXXXXX");
  EXPECT_EQ(fileio::TemporaryName("abcdef", 14), "abc.tmp-XXXXXX");
}

TEST(ReplaceFile, AWriterThatFailsOrThrowsLeavesTheOldFileAlone) {
  const fs::path dir = fs::temp_directory_path() / ("replace_file_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "out.bin").string();
  std::ofstream(path) << "old";
  auto halfThenFail = [](int fd) {
    EXPECT_EQ(write(fd, "new", 3), 3);
    return std::string("no more room");
  };
  EXPECT_EQ(fileio::ReplaceFile(path, halfThenFail), path + " cannot be written: no more room");
  auto halfThenThrow = [](int fd) -> std::string {
    EXPECT_EQ(write(fd, "new", 3), 3);
    throw std::runtime_error("out of memory");
  };
  EXPECT_THROW(fileio::ReplaceFile(path, halfThenThrow), std::runtime_error);
  std::ifstream file(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // What a writer puts is what the file then holds, in place of the old.
  EXPECT_EQ(fileio::ReplaceFile(path,
                                [](int fd) {
                                  EXPECT_EQ(write(fd, "brand new", 9), 9);
                                  return std::string();
                                }),
            "");
  std::ifstream replaced(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(replaced), {}), "brand new");
  fs::remove_all(dir);
}

}  // namespace
