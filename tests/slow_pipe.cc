// Runs a program twice with its standard output on a pipe: once read at once, once read by a
// reader that pauses, while the program is stopped and continued again and again. A stop and
// continue ends a blocked write early with only part of its bytes written, so the second run
// has many partial writes. Both runs must end with status 0 and the same output.
//
//   slow_pipe PROGRAM [ARG...]
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

namespace {

[[noreturn]] void Die(const char* what) {
  std::perror(what);
  std::exit(2);
}

struct Run {
  std::string output;
  int status = -1;
  int pauses = 0;  // stops and continues while the program was still writing
};

Run RunProgram(char** argv, bool slow) {
  int ends[2];
  if (pipe(ends) != 0) Die("pipe");
  pid_t child = fork();
  if (child < 0) Die("fork");
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    execv(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  close(ends[1]);
  Run run;
  char chunk[32768];
  for (;;) {
    if (slow) {
      // Let the program fill the pipe and block in its write, then stop and continue it.
      pollfd ready{ends[0], POLLIN, 0};
      usleep(2000);
      if (poll(&ready, 1, 0) == 1 && kill(child, SIGSTOP) == 0) {
        usleep(500);
        kill(child, SIGCONT);
        ++run.pauses;
      }
    }
    ssize_t got = read(ends[0], chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Die("read");
    }
    run.output.append(chunk, static_cast<size_t>(got));
  }
  close(ends[0]);
  int waitStatus = 0;
  if (waitpid(child, &waitStatus, 0) != child) Die("waitpid");
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: slow_pipe PROGRAM [ARG...]\n", stderr);
    return 2;
  }
  Run prompt = RunProgram(argv + 1, false);
  Run slow = RunProgram(argv + 1, true);
  std::printf("%zu bytes; slow reader: %zu bytes, %d pauses\n", prompt.output.size(),
              slow.output.size(), slow.pauses);
  bool pass = true;
  if (prompt.status != 0 || slow.status != 0) {
    std::printf("exit status %d read at once, %d read slowly; expected 0\n", prompt.status,
                slow.status);
    pass = false;
  }
  // The pipe holds 64 KiB: a smaller output never makes the program wait.
  if (prompt.output.size() < (1u << 20)) {
    std::puts("the output is too short to fill the pipe many times over");
    pass = false;
  }
  if (slow.output != prompt.output) {
    size_t at = 0;
    while (at < slow.output.size() && at < prompt.output.size() &&
           slow.output[at] == prompt.output[at]) {
      ++at;
    }
    std::printf("the slowly read output differs from byte %zu on\n", at);
    pass = false;
  }
  return pass ? 0 : 1;
}
