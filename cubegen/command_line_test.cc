/*
 * Checks that cubegen's arguments parse to the options of a run, a request or a usage error, down
 * to the error's exact text.
 */
#include "cubegen/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cubegen {

namespace {

ParsedCommandLine Parse(std::vector<const char*> arguments) {
  // With the program's name as argv[0], an empty list gives argc 1.
  arguments.insert(arguments.begin(), "cubegen");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ParseCommandLine, OneFileOrARequest) {
  EXPECT_EQ(std::get<Options>(Parse({"soma.txt"})).file, "soma.txt");
  EXPECT_EQ(std::get<Options>(Parse({"-"})).file, "-");
  // A request wins over faults beside it, whether they stand before it (--bogus) or after it (two
  // files).
  EXPECT_EQ(std::get<cli::Request>(Parse({"a.txt", "--bogus", "--help"})), cli::Request::Help);
  EXPECT_EQ(std::get<cli::Request>(Parse({"--version", "a", "b"})), cli::Request::Version);
  const std::vector<std::pair<std::vector<const char*>, std::string>> faults = {
      {{}, "no input file"},
      {{"a.txt", "b.txt"}, "one input file, not two: b.txt"},
      {{"a.txt", "--fast"}, "unknown option --fast"},
  };
  for (const auto& [arguments, what] : faults) {
    const ParsedCommandLine parsed = Parse(arguments);
    // Stops the test here, as std::get below would throw on another alternative.
    ASSERT_TRUE(std::holds_alternative<cli::UsageError>(parsed)) << what;
    EXPECT_EQ(std::get<cli::UsageError>(parsed).line,
              "cubegen: " + what + " (usage: cubegen FILE)");
  }
}

}  // namespace

}  // namespace cubegen
