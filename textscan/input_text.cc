#include "textscan/input_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

#include "textscan/limits.h"
#include "textscan/run_end.h"

namespace {

// Reads the open file whole into bytes, with the zero byte after it, and returns false if it
// is not a regular file, cannot be read or is longer than MaxInputLength.
bool ReadRegularFile(int file, std::vector<uint8_t>& bytes, int32_t& length) {
  // A named pipe, a terminal or a device has no end that can be waited for without blocking,
  // or none at all (/dev/zero); only a regular file is a text.
  struct stat info;
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxInputLength) {
    return false;
  }
  // The reported size is where reading starts, not where it stops: files under /proc report
  // 0 and hold more. The one byte over the size shows the end without growing the buffer.
  constexpr size_t MostBytes = static_cast<size_t>(MaxInputLength) + 1;
  bytes.assign(static_cast<size_t>(info.st_size) + 1, 0);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used == MostBytes) return false;
      bytes.resize(std::min(MostBytes, std::max<size_t>(2 * used, 4096)), 0);
    }
    ssize_t got = read(file, bytes.data() + used, bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  if (used > static_cast<size_t>(MaxInputLength)) return false;
  bytes.resize(used + 1);
  bytes[used] = 0;
  length = static_cast<int32_t>(used);
  return true;
}

}  // namespace

LoadStatus LoadInputText(const char* path, InputText& text) {
  // Opening a named pipe without O_NONBLOCK waits for a writer, so even a pipe that is then
  // refused would hang the run; for every other kind of file the flag changes nothing here.
  int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return LoadStatus::NotFound;
  bool readable = ReadRegularFile(file, text.bytes, text.length);
  close(file);
  if (!readable) {
    text = InputText{};
    return LoadStatus::Unreadable;
  }
  return LoadStatus::Loaded;
}

InputText LoadInputTextOrFail(const char* path) {
  InputText text;
  switch (LoadInputText(path, text)) {
    case LoadStatus::Loaded:
      break;
    case LoadStatus::NotFound:
      Fail("error: %s not found\n", path);
    case LoadStatus::Unreadable:
      Fail("error: %s cannot be read\n", path);
  }
  return text;
}
