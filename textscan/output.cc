#include "textscan/output.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "textscan/limits.h"

namespace {

char Buffer[OutputBufferSize];
int32_t BufferUsed = 0;
bool WriteFailed = false;
std::string* CaptureTarget = nullptr;

void WriteAll(const char* data, size_t size) {
  if (CaptureTarget) {
    CaptureTarget->append(data, size);
    return;
  }
  while (size > 0 && !WriteFailed) {
    ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      WriteFailed = true;
    } else {
      data += written;
      size -= static_cast<size_t>(written);
    }
  }
}

void Drain() {
  WriteAll(Buffer, static_cast<size_t>(BufferUsed));
  BufferUsed = 0;
}

}  // namespace

void WriteText(std::string_view text) {
  if (text.size() > static_cast<size_t>(OutputBufferSize - BufferUsed)) {
    Drain();
    if (text.size() >= static_cast<size_t>(OutputBufferSize)) {
      WriteAll(text.data(), text.size());
      return;
    }
  }
  std::memcpy(Buffer + BufferUsed, text.data(), text.size());
  BufferUsed += static_cast<int32_t>(text.size());
}

void WriteChar(char c) {
  if (BufferUsed == OutputBufferSize) Drain();
  Buffer[BufferUsed++] = c;
}

void WriteInt(int64_t value) {
  char text[24];
  auto result = std::to_chars(text, text + sizeof text, value);
  WriteText({text, static_cast<size_t>(result.ptr - text)});
}

void WriteG(double value) {
  // A whole number of at most six digits, such as every coordinate of a drawing with a whole
  // square size, is written by "%g" as its plain digits; writing it as an integer is an
  // order of magnitude faster than the general conversion. -0 keeps its sign there.
  if (value > -1e6 && value < 1e6) {
    auto whole = static_cast<int32_t>(value);
    if (whole == value && (whole != 0 || !std::signbit(value))) {
      WriteInt(whole);
      return;
    }
  }
  // Formatting with the general form at precision 6 is defined as printf's "%g".
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  WriteText({text, static_cast<size_t>(result.ptr - text)});
}

bool FlushOutput() {
  Drain();
  return !WriteFailed;
}

void CaptureOutput(std::string* target) {
  Drain();
  CaptureTarget = target;
  WriteFailed = false;
}
