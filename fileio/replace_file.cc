#include "fileio/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <random>

#include <sys/stat.h>
#include <sys/types.h>

namespace fileio {

namespace {

// The signals that end a process and can be caught: each removes the new file first.
constexpr int Ending[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr size_t EndingCount = sizeof Ending / sizeof Ending[0];

// The new file while it is being written, for the signal handlers: its folder, and its name
// there. Set only while the ending signals are blocked.
int pendingFolder = -1;
char pendingName[NAME_MAX + 1];
volatile sig_atomic_t pendingSet = 0;

extern "C" void RemovePendingFileAndEnd(int signal) {
  if (pendingSet) unlinkat(pendingFolder, pendingName, 0);
  // Installed with SA_RESETHAND and SA_NODEFER: the signal now ends the process as it would
  // have without the handler, and the parent sees which signal it was.
  raise(signal);
}

// While it lives: the ending signals remove the pending file before they end the process
// (unless they were ignored, as SIGHUP is under nohup), and SIGXFSZ is ignored, so that a
// write past the file-size limit fails with EFBIG.
class WriteSignals {
 public:
  WriteSignals() {
    struct sigaction action {};
    action.sa_handler = RemovePendingFileAndEnd;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < EndingCount; ++i) {
      sigaction(Ending[i], nullptr, &old_[i]);
      if (old_[i].sa_handler != SIG_IGN) sigaction(Ending[i], &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &oldSizeLimit_);
  }
  WriteSignals(const WriteSignals&) = delete;
  WriteSignals& operator=(const WriteSignals&) = delete;
  ~WriteSignals() {
    for (size_t i = 0; i < EndingCount; ++i) sigaction(Ending[i], &old_[i], nullptr);
    sigaction(SIGXFSZ, &oldSizeLimit_, nullptr);
  }

 private:
  struct sigaction old_[EndingCount] {};
  struct sigaction oldSizeLimit_ {};
};

// The ending signals held back while the pending file's name changes.
class BlockEnding {
 public:
  BlockEnding() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : Ending) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &old_);
  }
  BlockEnding(const BlockEnding&) = delete;
  BlockEnding& operator=(const BlockEnding&) = delete;
  ~BlockEnding() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

std::string ErrorText(int error) { return std::strerror(error); }

// The file that writing to path replaces: path itself, or the end of its chain of symbolic
// links. Returns false, with the reason, for a chain too long or a link too long to read.
bool FollowLinks(std::string& path, std::string* why) {
  for (int hops = 0; hops < 40; ++hops) {
    char target[PATH_MAX];
    const ssize_t size = readlink(path.c_str(), target, sizeof target);
    if (size < 0) return true;  // not a link, or nothing there yet: path is the file
    if (static_cast<size_t>(size) == sizeof target) {
      *why = ErrorText(ENAMETOOLONG);
      return false;
    }
    std::string next(target, static_cast<size_t>(size));
    const size_t slash = path.rfind('/');
    if (next[0] != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    path = next;
  }
  *why = ErrorText(ELOOP);
  return false;
}

// The longest name the folder takes.
size_t NameMax(int folder) {
  const long limit = fpathconf(folder, _PC_NAME_MAX);
  return limit > 0 && limit <= NAME_MAX ? static_cast<size_t>(limit) : NAME_MAX;
}

constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The process id in entry, when entry is a temporary name of base (any process's); else 0.
pid_t OwnerOf(const std::string& entry, const std::string& base, size_t name_max) {
  const size_t tmp = entry.rfind(".tmp-");
  if (tmp == std::string::npos || entry.size() < 7) return 0;
  const size_t dash = entry.size() - 7;
  if (dash <= tmp + 5 || dash - (tmp + 5) > 9 || entry[dash] != '-') return 0;
  pid_t pid = 0;
  for (size_t i = tmp + 5; i < dash; ++i) {
    if (entry[i] < '0' || entry[i] > '9') return 0;
    pid = pid * 10 + (entry[i] - '0');
  }
  if (pid <= 0) return 0;
  const std::string pattern = TemporaryName(base, pid, name_max);
  if (pattern.compare(0, pattern.size() - 6, entry, 0, dash + 1) != 0) return 0;
  for (size_t i = dash + 1; i < entry.size(); ++i) {
    if (!std::strchr(Letters, entry[i])) return 0;
  }
  return pid;
}

// Removes the temporary files of base that processes now gone left in the folder (a process
// killed by SIGKILL, or a machine that went down while it wrote). A file whose owner still
// runs is left alone: that run is writing it.
void RemoveDeadLeftovers(int folder, const std::string& base, size_t name_max) {
  const int copy = dup(folder);
  DIR* entries = copy < 0 ? nullptr : fdopendir(copy);
  if (!entries) {
    if (copy >= 0) close(copy);
    return;
  }
  const pid_t self = getpid();
  while (const dirent* entry = readdir(entries)) {
    const pid_t owner = OwnerOf(entry->d_name, base, name_max);
    struct stat file {};
    if (owner == 0 || owner == self || kill(owner, 0) == 0 || errno != ESRCH) continue;
    if (fstatat(folder, entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode)) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}

// Creates a new file of a name not yet taken in the folder, readable and writable as the umask
// allows, and makes it the pending file. Call with the ending signals blocked.
int CreatePendingFile(int folder, const std::string& base, std::string* name) {
  static std::mt19937_64 random(std::random_device{}() ^ static_cast<uint64_t>(getpid()));
  const std::string pattern = TemporaryName(base, getpid(), NameMax(folder));
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = pattern;
    for (size_t i = name->size() - 6; i < name->size(); ++i) {
      (*name)[i] = Letters[random() % (sizeof Letters - 1)];
    }
    const int fd = openat(folder, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      std::memcpy(pendingName, name->c_str(), name->size() + 1);
      pendingFolder = folder;
      pendingSet = 1;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Writes, syncs and closes the new file, and renames it over the old one. Returns what went
// wrong, or an empty string.
std::string WriteAndRename(int folder, int fd, const std::string& name, const std::string& base,
                           const FileContentWriter& write) {
  struct stat old {};
  std::string failure;
  if (fstatat(folder, base.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode) &&
      fchmod(fd, old.st_mode & 07777) != 0) {
    failure = ErrorText(errno);
  }
  if (failure.empty()) {
    try {
      failure = write(fd);
    } catch (...) {
      close(fd);  // the caller removes the file on the way out
      throw;
    }
  }
  if (failure.empty() && fsync(fd) != 0) failure = ErrorText(errno);
  if (close(fd) != 0 && failure.empty()) failure = ErrorText(errno);
  if (!failure.empty()) return failure;
  BlockEnding blocked;
  if (renameat(folder, name.c_str(), folder, base.c_str()) != 0) return ErrorText(errno);
  pendingSet = 0;
  return "";
}

}  // namespace

std::string TemporaryName(const std::string& name, pid_t pid, size_t name_max) {
  const std::string suffix = ".tmp-" + std::to_string(pid) + "-XXXXXX";
  const size_t keep = name_max > suffix.size() ? name_max - suffix.size() : 0;
  return name.substr(0, keep) + suffix;
}

std::string OutputFault(const std::string& path, std::string* target) {
  std::string end = path, failure;
  if (!FollowLinks(end, &failure)) return path + " cannot be written: " + failure;
  struct stat file {};
  if (stat(end.c_str(), &file) == 0 && !S_ISREG(file.st_mode)) {
    return path + " is not a regular file";
  }
  if (target) *target = end;
  return "";
}

std::string ReplaceFile(const std::string& path, const FileContentWriter& write) {
  std::string target, failure = OutputFault(path, &target);
  if (!failure.empty()) return failure;
  const size_t slash = target.rfind('/');
  const std::string folderPath = slash == std::string::npos ? "."
                                 : slash == 0               ? "/"
                                                            : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) return path + " cannot be written: " + ErrorText(EISDIR);
  const int folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return path + " cannot be written: " + ErrorText(errno);

  RemoveDeadLeftovers(folder, base, NameMax(folder));
  WriteSignals signals;
  std::string name;
  int fd, error;
  {
    BlockEnding blocked;
    fd = CreatePendingFile(folder, base, &name);
    error = errno;
  }
  if (fd < 0) {
    failure = ErrorText(error);
  } else {
    auto removePending = [&] {
      BlockEnding blocked;
      unlinkat(folder, name.c_str(), 0);
      pendingSet = 0;
    };
    try {
      failure = WriteAndRename(folder, fd, name, base, write);
    } catch (const std::bad_alloc&) {
      failure = "out of memory";
    } catch (...) {
      // A writer that throws leaves nothing behind either.
      removePending();
      close(folder);
      throw;
    }
    if (!failure.empty()) {
      removePending();
    } else if (fsync(folder) != 0 && errno != EINVAL) {
      // The new file is complete and in place; only its name may not yet be on the disk.
      failure = "its folder cannot be synced: " + ErrorText(errno);
    }
  }
  close(folder);
  return failure.empty() ? "" : path + " cannot be written: " + failure;
}

}  // namespace fileio
