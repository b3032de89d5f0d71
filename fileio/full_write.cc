/*
 * Calls write again from the first byte not yet accepted until none are left.
 */
#include "fileio/full_write.h"

#include <unistd.h>

#include <cerrno>

namespace fileio {

int WriteFully(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // Zero makes no progress and sets no errno, so looping on could spin.
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace fileio
