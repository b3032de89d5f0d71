// What every fuzz target shares: running a call that may end the run, and reporting an
// outcome that must not happen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "textscan/output.h"
#include "textscan/run_end.h"

// How one call ended: returned, or ended the run with a status and what it wrote.
struct CallEnd {
  bool returned = false;
  int status = 0;
  std::string output;
};

// Runs call with standard output captured. A run that ends (a message and status 1) is a
// normal outcome and is returned, not propagated.
template <typename Call>
CallEnd Capture(Call call) {
  CallEnd end;
  CaptureOutput(&end.output);
  try {
    call();
    end.returned = true;
    FlushOutput();
  } catch (const RunEnded& ended) {
    end.status = ended.status;
  }
  CaptureOutput(nullptr);
  return end;
}

// Reports a broken expectation as a finding: the fuzzer stops and keeps the input.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
