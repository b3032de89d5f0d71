// A file replaced whole or not at all: written under another name in its folder, synced, and
// renamed over the old one.
#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

namespace fileio {

// Writes a file's bytes to fd, a new empty file open for writing; returns an empty string, or
// what went wrong.
using FileContentWriter = std::function<std::string(int fd)>;

// Replaces the file at path with what write puts into a new file beside it. The new file is
// synced before the rename, and the folder after it, so that after a crash the name holds the
// old file or the whole new one. An existing file keeps its mode; a new one gets 0666 less the
// umask. When path is a symbolic link, the file it points to is the one replaced, and the link
// stays. Only a regular file is replaced: a device, FIFO, socket or folder at path (or at the
// end of its links) is refused before anything is written, and left as it was.
//
// While the file is written, SIGHUP, SIGINT, SIGQUIT and SIGTERM remove it before they end the
// process, and SIGXFSZ is ignored, so that a file-size limit fails the write (EFBIG) instead of
// killing the process. SIGKILL cannot be caught: the new file's name holds its writer's process
// id, and a later replacement of the same file removes the new files of writers that are gone.
// (A folder shared by another machine or another process-id namespace can hold a live writer
// whose id is unknown here; its write then fails and leaves its old file.)
//
// Returns an empty string, or "PATH cannot be written: WHY" or "PATH is not a regular file"
// with the old file intact and nothing left beside it; WHY is "out of memory" when write runs
// out of it. Any other exception from write passes through, with the same done.
std::string ReplaceFile(const std::string& path, const FileContentWriter& write);

// What ReplaceFile would refuse about path before it writes anything: a chain of links that
// does not end, or a file there that is not a regular one. Returns an empty string or the
// message, and sets *target (when given) to the end of path's links. A program can ask this
// before long work whose result goes to path.
std::string OutputFault(const std::string& path, std::string* target = nullptr);

// The name of the new file written beside the file name by process pid: the name with
// ".tmp-PID-" and six characters after it, the name cut short where that would exceed
// name_max bytes. Exposed for tests.
std::string TemporaryName(const std::string& name, pid_t pid, size_t name_max);

}  // namespace fileio
