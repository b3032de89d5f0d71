// The two ways a run ends: with one message and status 1, or after a complete model.
#pragma once

// Writes the message (printf-style) to standard output after whatever the run has already
// written, and ends the run with status 1.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While it lives, the messages of Fail are about the file at path, and say so: "error: TEXT"
// becomes "error: PATH: TEXT", and any other message "PATH: MESSAGE". The newer programs name
// each input file this way while they read it; the generators never do, and their messages
// stay as they are. An inner subject counts until it ends, then the outer one again.
class FailureSubject {
 public:
  explicit FailureSubject(const char* path);
  FailureSubject(const FailureSubject&) = delete;
  FailureSubject& operator=(const FailureSubject&) = delete;
  ~FailureSubject();

  // The path that messages name now, or null.
  static const char* Current();

 private:
  const char* outer_;
};

// Flushes the model and ends the run: status 0, or status 1 with one line on standard
// error if any write to standard output failed.
[[noreturn]] void FinishRun();

// The same for a run that returns its status instead of ending the process: flushes the
// output and returns the status to end with, the given one or 1 as FinishRun would.
int FinishedStatus(int status);

// Sets a function that runs once when the run ends (through Fail, FinishRun or
// FinishedStatus), before the output is written out; null for none. A program that sends its
// messages to standard error ends them with a line end there.
void AtRunEnd(void (*hook)());

// Puts everything that the library keeps between calls (the output buffer and its target,
// the values of the last setting and drawing read, the file messages are about, the run-end
// hook) back into the state of a fresh process, for builds that run many runs of the programs
// one after the other in one process.
void BeginRun();

// The program name to show in a usage line: argv[0] as the program was started, or the
// given name when the program was started without one (no arguments at all, or an empty
// name, which is what some systems hand a program started with none).
const char* ProgramName(int argc, char** argv, const char* fallback);

#ifdef TEXTSCAN_INTERCEPT_EXIT
// In builds that run many runs of the programs in one process (the fuzz harnesses, and the
// browser engine, which catches it in each call), the end of a run throws this instead of
// ending the process.
struct RunEnded {
  int status;
};
#endif
