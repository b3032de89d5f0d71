// Writing a whole buffer to a file descriptor, through short writes and interruptions.
#pragma once

#include <cstddef>

namespace fileio {

// Writes all size bytes of data to fd, resuming after a short write or an interrupted one;
// returns 0, or the errno of the write that failed.
int WriteFully(int fd, const void* data, size_t size);

}  // namespace fileio
