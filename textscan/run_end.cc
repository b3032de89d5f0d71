/*
 * Ends a run by one road: Fail writes its message first, then it and FinishRun go through EndRun
 * to FinishedStatus, which runs the hook, flushes the output and settles the status. The hook and
 * the subject path are global, and BeginRun clears them between runs in one process.
 */
#include "textscan/run_end.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "textscan/key_lookup.h"
#include "textscan/object2d.h"
#include "textscan/output.h"

namespace {

void (*RunEndHook)() = nullptr;

// The file that the messages of Fail are about, or null.
const char* SubjectPath = nullptr;

// Writes a message, naming the subject file if there is one.
void WriteMessage(std::string_view text) {
  if (SubjectPath != nullptr) {
    constexpr std::string_view Error = "error: ";
    if (text.substr(0, Error.size()) == Error) {
      WriteText(Error);
      text.remove_prefix(Error.size());
    }
    WriteText(SubjectPath);
    WriteText(": ");
  }
  WriteText(text);
}

[[noreturn]] void EndRun(int status) {
  status = FinishedStatus(status);
#ifdef TEXTSCAN_INTERCEPT_EXIT
  throw RunEnded{status};
#else
  std::exit(status);
#endif
}

}  // namespace

void Fail(const char* format, ...) {
  char shortText[256];
  va_list args;
  va_start(args, format);
  int size = std::vsnprintf(shortText, sizeof shortText, format, args);
  va_end(args);
  // A negative size is a formatting error: the run still ends with status 1, but without a
  // message.
  if (size < 0) EndRun(1);
  // The size leaves out the closing null, so 255 characters fit here and 256 take the other
  // branch.
  if (static_cast<size_t>(size) < sizeof shortText) {
    WriteMessage({shortText, static_cast<size_t>(size)});
  } else {
    // A long path in the message: format it again into a buffer of its exact size.
    std::string longText(static_cast<size_t>(size) + 1, '\0');
    // The first vsnprintf used up the argument list, so it has to be started again.
    va_start(args, format);
    std::vsnprintf(longText.data(), longText.size(), format, args);
    va_end(args);
    WriteMessage({longText.data(), static_cast<size_t>(size)});
  }
  EndRun(1);
}

void FinishRun() { EndRun(0); }

void AtRunEnd(void (*hook)()) { RunEndHook = hook; }

void BeginRun() {
  RunEndHook = nullptr;
  SubjectPath = nullptr;
  ResetOutput();
  LastKeyInteger = 0;
  LastKeyDecimal = 0;
  Object2DWidth = 0;
  Object2DHeight = 0;
}

int FinishedStatus(int status) {
  if (void (*hook)() = RunEndHook) {
    // Cleared before the call, so a hook that itself calls Fail is not entered a second time.
    RunEndHook = nullptr;
    hook();
  }
  if (!FlushOutput()) {
    std::fputs("error: standard output could not be written\n", stderr);
    return 1;
  }
  return status;
}

// Keeps the pointer and not a copy, so the path must outlive this object.
FailureSubject::FailureSubject(const char* path) : outer_(SubjectPath) { SubjectPath = path; }

FailureSubject::~FailureSubject() { SubjectPath = outer_; }

const char* FailureSubject::Current() { return SubjectPath; }

const char* ProgramName(int argc, char** argv, const char* fallback) {
  return argc > 0 && argv[0] != nullptr && argv[0][0] != '\0' ? argv[0] : fallback;
}
