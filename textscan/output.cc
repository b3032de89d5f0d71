/*
 * Moves the gathered bytes to their destination, a capture string or a file descriptor. Writers
 * fill the shared buffer and Drain passes it to WriteAll, which also tracks line ends and
 * failures. Changing the destination drains first, so earlier bytes still reach the old one.
 */
#include "textscan/output.h"

#include <unistd.h>

#include <cerrno>

#include "textscan/number_text.h"

namespace {

bool WriteFailed = false;
std::string* CaptureTarget = nullptr;
int Target = STDOUT_FILENO;
bool EndsLine = true;

void WriteAll(const char* data, size_t size) {
  if (size > 0) EndsLine = data[size - 1] == '\n';
  if (CaptureTarget) {
    CaptureTarget->append(data, size);
    return;
  }
  while (size > 0 && !WriteFailed) {
    ssize_t written = write(Target, data, size);
    if (written < 0) {
      // An interrupted write is tried again; any other error drops the rest and all later
      // descriptor output until the flag is cleared.
      if (errno == EINTR) continue;
      WriteFailed = true;
    } else {
      data += written;
      size -= static_cast<size_t>(written);
    }
  }
}

}  // namespace

namespace output_buffer {

void Drain() {
  ExpectNoRoomTaken();
  WriteAll(Bytes, static_cast<size_t>(Used));
  Used = 0;
}

void WriteLongText(std::string_view text) {
  // Earlier bytes must leave first to keep the order.
  Drain();
  if (text.size() >= static_cast<size_t>(OutputBufferSize)) {
    WriteAll(text.data(), text.size());
    return;
  }
  std::memcpy(Bytes, text.data(), text.size());
  Used = static_cast<int32_t>(text.size());
}

char* PutGeneralG(char* at, double value) { return textscan::FormatGeneral(at, value, 6); }

}  // namespace output_buffer

bool FlushOutput() {
  output_buffer::Drain();
  return !WriteFailed;
}

void CaptureOutput(std::string* target) {
  output_buffer::Drain();
  CaptureTarget = target;
  WriteFailed = false;
}

void SendOutputTo(int fd) {
  output_buffer::Drain();
  Target = fd;
}

bool OutputEndsLine() {
  // EndsLine knows only bytes that have passed through WriteAll.
  output_buffer::Drain();
  return EndsLine;
}

// Must not drain: the unwritten bytes belong to the run being dropped.
void ResetOutput() {
#ifndef NDEBUG
  output_buffer::TakenEnd = nullptr;
#endif
  output_buffer::Used = 0;
  WriteFailed = false;
  CaptureTarget = nullptr;
  Target = STDOUT_FILENO;
  EndsLine = true;
}
