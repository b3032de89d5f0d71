// Runs one whole-program case and compares its standard output, byte for byte, and its exit
// status with the expected ones. Whatever the program writes to standard error is part of the
// output too: it follows, when there is any, after a line "--- standard error".
//
//   golden_runner BINARY ARGV0 STATUS INPUT_DIR EXPECTED_FILE [ARG...]
//
// The program runs in INPUT_DIR with ARGV0 as its own name ("-" starts it with no arguments
// at all, not even a name). The generators write to standard error only when standard output
// fails, the programs that write files their messages; an expected file without the
// "--- standard error" line asks for an empty standard error. A failure of
// the runner itself (a pipe, fork, read or wait) ends it with status 2. With GOLDEN_UPDATE=1 in
// the environment the expected file is rewritten from the actual output, so a change in output
// shows as a diff to review.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

[[noreturn]] void Die(const char* what) {
  std::perror(what);
  std::exit(2);
}

// The file's bytes; ok is false when it does not exist. A read error ends the runner.
std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) Die(path.c_str());
  return bytes;
}

struct Outcome {
  std::string output;  // standard output
  std::string errors;  // standard error
  int status = 0;      // the exit status, or 128 + the signal number when a signal ended it
};

// Runs the program with both its output streams on pipes, read as they come so that neither
// can fill up and stall the program.
Outcome Run(const char* binary, std::vector<char*>& argv, const char* directory) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) Die("pipe");
  pid_t child = fork();
  if (child < 0) Die("fork");
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    if (chdir(directory) != 0) {
      std::perror(directory);
      _exit(125);
    }
    execv(binary, argv.data());
    std::perror(binary);
    _exit(126);
  }
  close(out[1]);
  close(err[1]);
  Outcome outcome;
  pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* targets[2] = {&outcome.output, &outcome.errors};
  char chunk[65536];
  for (int open = 2; open > 0;) {
    if (poll(streams, 2, -1) < 0) {
      if (errno == EINTR) continue;
      Die("poll");
    }
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      ssize_t got = read(streams[i].fd, chunk, sizeof chunk);
      if (got < 0) {
        if (errno == EINTR) continue;
        Die("read");
      }
      if (got == 0) {
        close(streams[i].fd);
        streams[i].fd = -1;
        --open;
      } else {
        targets[i]->append(chunk, static_cast<size_t>(got));
      }
    }
  }
  int waitStatus = 0;
  if (waitpid(child, &waitStatus, 0) != child) Die("waitpid");
  outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  return outcome;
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

  Outcome outcome = Run(binary, childArgv, inputDir);
  const int status = outcome.status;
  std::string actual = outcome.output;
  if (!outcome.errors.empty()) actual += "\n--- standard error\n" + outcome.errors;

  const char* update = std::getenv("GOLDEN_UPDATE");
  if (update && std::string(update) == "1") {
    std::ofstream rewritten(expectedFile, std::ios::binary);
    if (!(rewritten << actual) || !rewritten.flush()) Die(expectedFile.c_str());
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
              << "--- expected (" << expected.size() << " bytes)\n"
              << Visible(expected) << "\n--- actual (" << actual.size() << " bytes)\n"
              << Visible(actual) << "\n";
    pass = false;
  }
  if (status != expectedStatus) {
    std::cerr << "exit status " << status << ", expected " << expectedStatus << "\n";
    pass = false;
  }
  return pass ? 0 : 1;
}
