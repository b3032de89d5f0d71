/*
 * Runs ReplaceFile on real folders under the system's temporary directory and judges it by what is
 * left there: the names in the folder, and the bytes or kind of what stands at the path. Writers
 * passed as lambdas act in the middle of a replacement, where they list the folder, fail, throw,
 * or put a folder in the way. Folder names carry the process id, so test processes running at once
 * do not share one. TemporaryName is checked directly, since its cutting depends only on lengths.
 */
#include "fileio/replace_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

TEST(TemporaryName, HoldsTheWriterAndFitsWithinTheLongestName) {
  const std::string a244(244, 'a');
  EXPECT_EQ(fileio::TemporaryName("set.3mf", 4242, 255), "set.3mf.tmp-4242-XXXXXX");
  // The suffix takes 5 + 1 + 7 = 13 bytes for a one-digit id, so 255 - 13 = 242 bytes of the name
  // stay. The 244-byte name would fit by itself but loses two.
  EXPECT_EQ(fileio::TemporaryName(a244, 7, 255), std::string(242, 'a') + ".tmp-7-XXXXXX");
  EXPECT_EQ(fileio::TemporaryName(std::string(255, 'a'), 4242, 255),
            std::string(239, 'a') + ".tmp-4242-XXXXXX");
  // A two-digit id makes a 14-byte suffix, which leaves 2 of the 16 bytes for the name.
  EXPECT_EQ(fileio::TemporaryName("abcdef", 12, 16), "ab.tmp-12-XXXXXX");
}

// A scratch folder of the test's own, removed at the end.
class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : dir_(fs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
    // Clears what an earlier process with the same id may have left when it was killed before the
    // destructor ran.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Scratch() { fs::remove_all(dir_); }
  std::string operator/(const std::string& name) const { return (dir_ / name).string(); }
  // Sorted because directory_iterator promises no order; a list compared with this one must be
  // sorted too.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path dir_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Contents(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string WriteNew(int fd) { return write(fd, "new", 3) == 3 ? "" : "short write"; }

TEST(ReplaceFile, RefusesEveryOutputButARegularFileAndLeavesItAlone) {
  const Scratch dir("replace_file_kinds");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink("fifo", dir / "link_to_fifo");
  // Two hops to the FIFO, so following only one link would not be enough to find it.
  fs::create_symlink("link_to_fifo", dir / "link_to_link");
  std::vector<std::string> outputs = {"fifo", "folder", "link_to_fifo", "link_to_link"};
  // A device node of the test's own (the null device's numbers), where one can be made.
  if (mknod((dir / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    outputs.push_back("device");
  }
  // Taken after the last node is made, so a temporary left by a refused run shows up as a
  // difference.
  const std::vector<std::string> before = dir.Names();
  for (const std::string& output : outputs) {
    bool called = false;
    EXPECT_EQ(fileio::ReplaceFile(dir / output,
                                  [&](int) {
                                    called = true;
                                    return std::string();
                                  }),
              (dir / output) + " is not a regular file");
    EXPECT_FALSE(called) << output;
  }
  EXPECT_EQ(dir.Names(), before);
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  // The device is last in the list only if mknod succeeded, which usually needs privileges.
  if (outputs.back() == "device") {
    EXPECT_TRUE(fs::is_character_file(dir / "device"));
  }
  // A link to a regular file, and a link to nothing yet, are written through.
  fs::create_symlink("absent", dir / "link_to_absent");
  // Nothing exists at the link's end, so stat fails there and OutputFault finds no fault; the new
  // file takes the target's name and the link stays.
  EXPECT_EQ(fileio::ReplaceFile(dir / "link_to_absent", WriteNew), "");
  EXPECT_EQ(Contents(dir / "absent"), "new");
  EXPECT_TRUE(fs::is_symlink(dir / "link_to_absent"));
}

TEST(ReplaceFile, WritesUnderANameThatHoldsItsProcessId) {
  const Scratch dir("replace_file_name");
  std::vector<std::string> during;
  EXPECT_EQ(fileio::ReplaceFile(dir / "out.bin",
                                [&](int fd) {
                                  // Listed from inside the writer, before the rename: out.bin does
                                  // not exist yet, so the temporary must be the only entry.
                                  during = dir.Names();
                                  return WriteNew(fd);
                                }),
            "");
  ASSERT_EQ(during.size(), 1u);
  const std::string prefix = "out.bin.tmp-" + std::to_string(getpid()) + "-";
  EXPECT_EQ(during[0].substr(0, prefix.size()), prefix);
  EXPECT_EQ(during[0].size(), prefix.size() + 6);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.bin"});
}

TEST(ReplaceFile, RemovesTheLeftoversOfWritersThatAreGoneAndOnlyThose) {
  const Scratch dir("replace_file_leftovers");
  const pid_t child = fork();
  // _exit skips the exit handlers and stream buffers copied from the parent.
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // The child must be reaped: until then its id still exists, kill(id, 0) succeeds, and its
  // leftovers would count as a live writer's.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  // The parent's id stands for another live process; this process's own id would be passed over by
  // a different check.
  const std::string gone = std::to_string(child), alive = std::to_string(getppid());
  const std::vector<std::string> kept = {
      "out.bin.tmp-" + alive + "-aB3xYz",  // its writer still runs
      "out.bin.tmp-" + gone + "-abc",      // not a name this code makes
      "out.bin.tmp-" + gone + "-ab.dex",   // nor this
      "other.bin.tmp-" + gone + "-abcdef"  // another file's
  };
  for (const std::string& name : kept) std::ofstream(dir / name) << "x";
  std::ofstream(dir / ("out.bin.tmp-" + gone + "-abcdef")) << "left by a killed run";
  // "folder" is six allowed letters and the owner is gone, so the name matches in full and only
  // the regular-file check keeps this entry.
  fs::create_directory(dir / ("out.bin.tmp-" + gone + "-folder"));  // not a file
  EXPECT_EQ(fileio::ReplaceFile(dir / "out.bin", WriteNew), "");
  std::vector<std::string> expected = kept;
  expected.push_back("out.bin");
  expected.push_back("out.bin.tmp-" + gone + "-folder");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);
  EXPECT_EQ(Contents(dir / "out.bin"), "new");
}

TEST(ReplaceFile, AWriterThatFailsOrThrowsLeavesTheOldFileAlone) {
  const fs::path dir = fs::temp_directory_path() / ("replace_file_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "out.bin").string();
  std::ofstream(path) << "old";
  // These writers put bytes in first, so a temporary with content exists when they give up.
  auto halfThenFail = [](int fd) {
    EXPECT_EQ(write(fd, "new", 3), 3);
    return std::string("no more room");
  };
  EXPECT_EQ(fileio::ReplaceFile(path, halfThenFail), path + " cannot be written: no more room");
  auto halfThenThrow = [](int fd) -> std::string {
    EXPECT_EQ(write(fd, "new", 3), 3);
    throw std::runtime_error("a fault of the writer's own");
  };
  // Takes the catch-all path in ReplaceFile, which removes the temporary and rethrows; bad_alloc
  // below becomes a message instead.
  EXPECT_THROW(fileio::ReplaceFile(path, halfThenThrow), std::runtime_error);
  auto halfThenNoMemory = [](int fd) -> std::string {
    EXPECT_EQ(write(fd, "new", 3), 3);
    throw std::bad_alloc();
  };
  EXPECT_EQ(fileio::ReplaceFile(path, halfThenNoMemory),
            path + " cannot be written: out of memory");
  std::ifstream file(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "old");
  // One entry, out.bin itself, so none of the three failed runs left a temporary.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // What a writer puts is what the file then holds, in place of the old.
  EXPECT_EQ(fileio::ReplaceFile(path,
                                [](int fd) {
                                  EXPECT_EQ(write(fd, "brand new", 9), 9);
                                  return std::string();
                                }),
            "");
  // A fresh stream is needed: the one opened above still refers to the old file, which the rename
  // only detached from its name.
  std::ifstream replaced(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(replaced), {}), "brand new");
  fs::remove_all(dir);
}

// The output's name taken by a folder while the file is written (after every check that
// comes before): the rename fails, which is reported, and the temporary is removed.
TEST(ReplaceFile, AFailedRenameIsReportedAndLeavesNoTemporary) {
  const fs::path dir = fs::temp_directory_path() / ("replace_rename_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "out.bin").string();
  auto folderMeanwhile = [&](int fd) {
    EXPECT_EQ(write(fd, "new", 3), 3);
    fs::create_directory(path);
    return std::string();
  };
  // EISDIR comes from renameat, which will not put a regular file over a folder.
  EXPECT_EQ(fileio::ReplaceFile(path, folderMeanwhile),
            path + " cannot be written: " + std::strerror(EISDIR));
  EXPECT_TRUE(fs::is_directory(path));
  // The one entry is the folder the writer made.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

}  // namespace
