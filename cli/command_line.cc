#include "cli/command_line.h"

#include <cstdio>

#include "puzzle_version.h"
#include "textscan/output.h"
#include "textscan/run_end.h"

namespace cli {

std::string NumberText(double value) {
  // Fifteen significant digits print every bound the programs have without an exponent.
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string Bounds::Text() const {
  return aboveLow ? "above " + NumberText(low) + " and at most " + NumberText(high)
                  : "from " + NumberText(low) + " to " + NumberText(high);
}

std::string VersionLine(std::string_view program) {
  return std::string(program) + " " + PUZZLE_VERSION;
}

int AnswerRequest(Request request, std::string_view program, std::string_view help) {
  if (request == Request::Help) {
    WriteText(help);
  } else {
    WriteText(VersionLine(program) + "\n");
  }
  return FinishedStatus(0);
}

int AnswerUsageError(const UsageError& error) {
  std::fprintf(stderr, "%s\n", error.line.c_str());
  return 2;
}

}  // namespace cli
