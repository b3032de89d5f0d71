// A zip archive written front to back into a byte sink, never held whole: entries given whole,
// and one entry at a time streamed in pieces while it is made. The same entries give the same
// bytes, on every machine and with any number of threads (mesh/threemf_file.md).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mesh {

// Where a writer's bytes go, in order: returns 0, or the errno of the write that failed.
using ByteSink = std::function<int(const void* data, size_t size)>;

// Whether this build compresses zip entries (with zlib's deflate); without zlib (the browser
// build), they are stored as they are.
bool ZipDeflates();

class ZipWriter {
 public:
  explicit ZipWriter(ByteSink sink);
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;
  ~ZipWriter();

  // Adds an entry whose content is known whole.
  void Add(std::string_view name, std::string_view content);

  // Begins an entry whose content comes in pieces from Append, until End.
  void Begin(std::string_view name);
  void Append(std::string_view data);
  void End();

  // Writes the central directory, which ends the archive. Returns 0, or the errno of the first
  // write that failed, after which nothing more was written.
  int Finish();

  // The errno of the first write that failed, or 0.
  int error() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mesh
