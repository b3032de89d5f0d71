/*
 * Builds small archives in memory through a sink that appends to a string, then checks them from
 * three sides. Archives saved to disk are read back entry by entry, archives made from different
 * piece sizes are compared byte for byte, and a sink that fails partway shows how errors are kept.
 */
#include "mesh/zip_writer.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/print_file_reader.h"

namespace mesh {

namespace {

namespace fs = std::filesystem;

// Text that compresses as a model does, but not to nothing: numbered lines.
std::string Lines(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i)
    text += "<vertex x=\"" + std::to_string(i * 7) + "\" />\n";
  // The loop stops at or past the size, so the last line is cut to hit it exactly; size 0 gives an
  // empty string.
  text.resize(size);
  return text;
}

// The sink keeps a reference, so the string must outlive the writer that uses it.
ByteSink Into(std::string& bytes) {
  return [&bytes](const void* data, size_t size) {
    bytes.append(static_cast<const char*>(data), size);
    return 0;
  };
}

// An archive of two whole entries and one streamed in pieces of the given size.
std::string Archive(const std::string& streamed, size_t piece) {
  std::string bytes;
  ZipWriter zip(Into(bytes));
  zip.Add("[Content_Types].xml", "<Types />\n");
  zip.Add("empty", "");
  zip.Begin("3D/3dmodel.model");
  // The piece size must not be 0, or the loop would never advance. Empty content makes no Append
  // call at all.
  for (size_t at = 0; at < streamed.size(); at += piece) zip.Append(streamed.substr(at, piece));
  zip.End();
  EXPECT_EQ(zip.Finish(), 0);
  return bytes;
}

class ZipWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zip_writer_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Saved(const std::string& bytes) {
    const std::string path = (dir_ / "a.zip").string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  fs::path dir_;
};

TEST_F(ZipWriterTest, EveryEntryReadsBackWithItsCrc) {
  // A streamed entry that is empty, of one byte, exactly one chunk, and of many chunks
  // compressed by several threads.
  for (size_t size : {size_t{0}, size_t{1}, size_t{64 << 10}, size_t{3'000'001}}) {
    const std::string streamed = Lines(size);
    const auto entries = testsupport::ReadZipEntries(Saved(Archive(streamed, 1000)));
    ASSERT_EQ(entries.size(), 3u) << size;
    EXPECT_EQ(entries[0].first, "[Content_Types].xml");
    EXPECT_EQ(entries[0].second, "<Types />\n");
    EXPECT_EQ(entries[1].first, "empty");
    EXPECT_EQ(entries[1].second, "");
    EXPECT_EQ(entries[2].first, "3D/3dmodel.model");
    EXPECT_TRUE(entries[2].second == streamed) << size;
  }
}

TEST_F(ZipWriterTest, TheBytesDependOnTheContentAloneNotOnHowItCame) {
  const std::string streamed = Lines(1'000'000);
  const std::string whole = Archive(streamed, streamed.size());
  // Pieces of 77777 bytes split the million into 12 full ones and a last of 66676.
  EXPECT_EQ(Archive(streamed, 1), Archive(streamed, 77777));
  EXPECT_EQ(Archive(streamed, 1), whole);
  if (ZipDeflates()) {
    EXPECT_LT(whole.size(), streamed.size() / 4);
  }
}

TEST(ZipWriter, AFailedWriteIsReportedAndEndsTheWriting) {
  int calls = 0;
  ZipWriter zip([&calls](const void*, size_t) { return ++calls == 2 ? ENOSPC : 0; });
  zip.Add("a", "a");
  zip.Add("b", "b");
  EXPECT_EQ(zip.error(), ENOSPC);
  zip.Begin("c");
  zip.Append(Lines(1'000'000));
  zip.End();
  EXPECT_EQ(zip.Finish(), ENOSPC);
  // Still 2: nothing reached the sink after the failed second call.
  EXPECT_EQ(calls, 2);
}

}  // namespace

}  // namespace mesh
