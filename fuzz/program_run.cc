#include "fuzz/program_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "textscan/run_end.h"

namespace {

// Kept in a plain array, not a string, so that it still exists when the exit handler runs.
char ScratchFolderPath[4096];

const char* ScratchFolder() {
  if (ScratchFolderPath[0] == '\0') {
    const char* tmp = std::getenv("TMPDIR");
    std::snprintf(ScratchFolderPath, sizeof ScratchFolderPath, "%s/fuzz-run-XXXXXX",
                  tmp && *tmp ? tmp : "/tmp");
    FUZZ_CHECK(mkdtemp(ScratchFolderPath) != nullptr);
    std::atexit([] { std::filesystem::remove_all(ScratchFolderPath); });
  }
  return ScratchFolderPath;
}

// Whether the output ends with one message: every message ends with a line end except the
// number scanners' "Error: C should be a digit" and "... or a dot", C being any byte.
bool EndsWithMessage(std::string_view output) {
  if (!output.empty() && output.back() == '\n') return true;
  for (std::string_view tail : {" should be a digit", " should be a digit or a dot"}) {
    size_t lead = tail.size() + 8;  // "Error: " and the byte shown
    if (output.size() >= lead && output.ends_with(tail) &&
        output.substr(output.size() - lead, 7) == "Error: ") {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string WriteScratchFile(const char* name, std::span<const uint8_t> bytes) {
  std::string path = std::string(ScratchFolder()) + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  FUZZ_CHECK(std::fclose(file) == 0);
  return path;
}

namespace {

// Runs a program's Run function, which ends the run itself or, when it may, returns the status
// to end with, and checks how the run ended.
CallEnd RunWithArguments(const std::function<int(int, char**)>& run, bool mayReturn,
                         const std::vector<std::string>& args, FailureOutput failure) {
  std::vector<std::string> storage = args;
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  BeginRun();
  int status = 0;
  CallEnd end = Capture([&] { status = run(static_cast<int>(args.size()), argv.data()); });
  FUZZ_CHECK(mayReturn || !end.returned);
  if (end.returned) end.status = status;

  FUZZ_CHECK(end.status == 0 || end.status == 1);
  if (end.status == 0) {
    FUZZ_CHECK(!end.output.empty() && end.output.back() == '\n');
  } else {
    FUZZ_CHECK(EndsWithMessage(end.output));
    if (failure == FailureOutput::MessageOnly) {
      // One line, or a scanner's message that shows a line break as its character.
      FUZZ_CHECK(std::count(end.output.begin(), end.output.end(), '\n') <= 1);
    }
  }
  return end;
}

}  // namespace

CallEnd RunProgram(void (*run)(int, char**), const std::vector<std::string>& args,
                   FailureOutput failure) {
  return RunWithArguments(
      [run](int argc, char** argv) {
        run(argc, argv);
        return 0;
      },
      false, args, failure);
}

CallEnd RunProgram(int (*run)(int, char**), const std::vector<std::string>& args,
                   FailureOutput failure) {
  return RunWithArguments(run, true, args, failure);
}
