// A file replaced whole or not at all: written under another name in its folder, synced, and
// renamed over the old one.
#pragma once

#include <functional>
#include <string>

namespace fileio {

// Writes a file's bytes to fd, a new empty file open for writing; returns an empty string, or
// what went wrong.
using FileContentWriter = std::function<std::string(int fd)>;

// Replaces the file at path with what write puts into a new file beside it. The new file is
// synced before the rename, and the folder after it, so that after a crash the name holds the
// old file or the whole new one. An existing file keeps its mode; a new one gets 0666 less the
// umask. When path is a symbolic link, the file it points to is the one replaced, and the link
// stays.
//
// While the file is written, SIGINT and SIGTERM remove it before they end the process, and
// SIGXFSZ is ignored, so that a file-size limit fails the write (EFBIG) instead of killing the
// process. Returns an empty string, or "PATH cannot be written: WHY" with the old file intact
// and nothing left beside it. An exception from write passes through, with the same done.
std::string ReplaceFile(const std::string& path, const FileContentWriter& write);

// The name of the new file written beside the file name: the name with ".tmp-" and six
// characters after it, the name cut short where that would exceed name_max bytes. Exposed for
// tests.
std::string TemporaryName(const std::string& name, size_t name_max);

}  // namespace fileio
