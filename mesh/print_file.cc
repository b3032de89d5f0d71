#include "mesh/print_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "mesh/stl_file.h"
#include "mesh/threemf_file.h"

namespace mesh {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    char c = text[text.size() - end.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<PrintFormat> PrintFormatOf(std::string_view path) {
  if (EndsWithNoCase(path, ".stl")) return PrintFormat::Stl;
  if (EndsWithNoCase(path, ".3mf")) return PrintFormat::ThreeMf;
  return std::nullopt;
}

std::string WritePrintFile(const std::string& path, PrintFormat format, const SolidList& solids) {
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return "cannot create a file beside " + path + ": " + std::strerror(errno);
  // mkstemp makes the file readable by its owner alone; give it what a new file gets.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);

  std::string failure;
  if (format == PrintFormat::Stl) {
    failure = WriteStl(fd, solids);
    if (close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  } else {
    close(fd);
    failure = Write3mf(temporary, solids);
  }
  if (failure.empty() && rename(temporary.c_str(), path.c_str()) != 0) {
    failure = std::strerror(errno);
  }
  if (!failure.empty()) {
    unlink(temporary.c_str());
    return path + " cannot be written: " + failure;
  }
  return "";
}

}  // namespace mesh
