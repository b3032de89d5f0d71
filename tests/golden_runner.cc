// Runs one whole-program case and compares its standard output, byte for byte, and its exit
// status with the expected ones. Whatever the program writes to standard error is part of the
// output too: it follows, when there is any, after a line "--- standard error".
//
//   golden_runner BINARY ARGV0 STATUS INPUT_DIR EXPECTED_FILE [ARG...]
//
// The program runs in INPUT_DIR with ARGV0 as its own name ("-" starts it with no arguments
// at all, not even a name). With GOLDEN_UPDATE=1 in the environment the expected file is
// rewritten from the actual output, so a change in output shows as a diff to review.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program and returns its standard output; status receives its exit status, or
// 128 + the signal number when a signal ended it, and errors what it wrote to standard error.
std::string Run(const char* binary, std::vector<char*>& argv, const char* directory,
                int& status, std::string& errors) {
  int pipeEnds[2];
  std::FILE* errorFile = std::tmpfile();
  if (pipe(pipeEnds) != 0 || errorFile == nullptr) {
    std::perror("pipe");
    std::exit(2);
  }
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(fileno(errorFile), STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (chdir(directory) != 0) _exit(125);
    execv(binary, argv.data());
    _exit(126);
  }
  close(pipeEnds[1]);
  std::string output;
  char chunk[65536];
  for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
    if (got > 0) output.append(chunk, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  int waitStatus = 0;
  waitpid(child, &waitStatus, 0);
  status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  std::rewind(errorFile);
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, errorFile)) != 0;) {
    errors.append(chunk, got);
  }
  std::fclose(errorFile);
  return output;
}

// Shows a byte string with line ends and unprintable bytes escaped.
std::string Visible(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c == '\n') {
      shown += "\\n\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c < 0x20 || c >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: golden_runner BINARY ARGV0 STATUS INPUT_DIR EXPECTED_FILE [ARG...]\n";
    return 2;
  }
  const char* binary = argv[1];
  std::string argv0 = argv[2];
  int expectedStatus = std::atoi(argv[3]);
  const char* inputDir = argv[4];
  std::string expectedFile = argv[5];

  std::vector<char*> childArgv;
  if (argv0 != "-") {
    childArgv.push_back(argv[2]);
    for (int i = 6; i < argc; ++i) childArgv.push_back(argv[i]);
  }
  childArgv.push_back(nullptr);

  int status = 0;
  std::string errors;
  std::string actual = Run(binary, childArgv, inputDir, status, errors);
  if (!errors.empty()) actual += "\n--- standard error\n" + errors;

  const char* update = std::getenv("GOLDEN_UPDATE");
  if (update && std::string(update) == "1") {
    std::ofstream(expectedFile, std::ios::binary) << actual;
  }

  bool haveExpected;
  std::string expected = ReadFile(expectedFile, haveExpected);
  bool pass = true;
  if (!haveExpected) {
    std::cerr << "missing expected output " << expectedFile
              << " (run with GOLDEN_UPDATE=1 to create it)\n";
    pass = false;
  } else if (actual != expected) {
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    std::cerr << "output differs from " << expectedFile << " at byte " << at << "\n"
              << "--- expected (" << expected.size() << " bytes)\n" << Visible(expected)
              << "\n--- actual (" << actual.size() << " bytes)\n" << Visible(actual) << "\n";
    pass = false;
  }
  if (status != expectedStatus) {
    std::cerr << "exit status " << status << ", expected " << expectedStatus << "\n";
    pass = false;
  }
  return pass ? 0 : 1;
}
