#include "textscan/input_text.h"

#include <sys/stat.h>

#include <cstdio>

#include "textscan/limits.h"
#include "textscan/run_end.h"

LoadStatus LoadInputText(const char* path, InputText& text) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return LoadStatus::NotFound;
  // Only a regular file has a length that can be learned and read whole; a directory or a
  // device opens but is not a text.
  struct stat info;
  bool readable = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
                  info.st_size <= MaxInputLength;
  if (readable) {
    size_t length = static_cast<size_t>(info.st_size);
    text.bytes.assign(length + 1, 0);
    readable = std::fread(text.bytes.data(), 1, length, file) == length &&
               std::fgetc(file) == EOF && !std::ferror(file);
    text.length = static_cast<int32_t>(length);
  }
  std::fclose(file);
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
