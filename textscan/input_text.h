// One input file held whole in memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct InputText {
  // The file's bytes exactly as stored, followed by one zero byte that is not part of the
  // text: a number running to the very end of the file stops there like at any other byte.
  std::vector<uint8_t> bytes;
  // Number of bytes of the file, not counting the zero byte.
  int32_t length = 0;

  std::span<const uint8_t> View() const { return {bytes.data(), static_cast<size_t>(length)}; }
};

enum class LoadStatus {
  Loaded,
  NotFound,    // the file cannot be opened
  Unreadable,  // it opens but is no regular file (a directory, a pipe, a device), cannot be
               // read, or is too large
};

// Reads the named file whole, in binary mode, into text.
LoadStatus LoadInputText(const char* path, InputText& text);

// LoadInputText for a program's own input file: ends the run with "error: PATH not found"
// or "error: PATH cannot be read" when the file cannot be used.
InputText LoadInputTextOrFail(const char* path);
