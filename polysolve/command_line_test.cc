#include "polysolve/command_line.h"

#include <vector>

#include <gtest/gtest.h>

namespace polysolve {

namespace {

Command Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "polysolve");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, Options) {
  Command plain = Parse({"pieces.txt"});
  ASSERT_EQ(plain.kind, CommandKind::Solve);
  EXPECT_STREQ(plain.options.file, "pieces.txt");
  EXPECT_EQ(plain.options.region, nullptr);
  EXPECT_FALSE(plain.options.oneSided);
  EXPECT_EQ(plain.options.print, 0);
  EXPECT_EQ(plain.options.jobs, 0);

  Command all = Parse({"--jobs", "3", "pieces.txt", "--print=5", "--one-sided", "tray.txt"});
  ASSERT_EQ(all.kind, CommandKind::Solve);
  EXPECT_STREQ(all.options.file, "pieces.txt");
  EXPECT_STREQ(all.options.region, "tray.txt");
  EXPECT_TRUE(all.options.oneSided);
  EXPECT_EQ(all.options.print, 5);
  EXPECT_EQ(all.options.jobs, 3);

  Command dashes = Parse({"--", "--jobs", "-"});
  ASSERT_EQ(dashes.kind, CommandKind::Solve);
  EXPECT_STREQ(dashes.options.file, "--jobs");
  EXPECT_STREQ(dashes.options.region, "-");

  EXPECT_EQ(Parse({"pieces.txt", "--help"}).kind, CommandKind::Help);
  EXPECT_EQ(Parse({"--version", "--bad"}).kind, CommandKind::Version);
}

TEST(CommandLine, UsageErrors) {
  struct Case {
    std::vector<const char*> args;
    const char* what;
  } cases[] = {
      {{}, "no input file"},
      {{"a", "b", "c"}, "too many files: c"},
      {{"a", "--bad"}, "unknown option --bad"},
      {{"a", "--one-sided=1"}, "unknown option --one-sided=1"},
      {{"a", "--jobs"}, "--jobs needs a value"},
      {{"a", "--jobs", "0"}, "--jobs needs a whole number from 1 to 1024, not '0'"},
      {{"a", "--jobs=1025"}, "--jobs needs a whole number from 1 to 1024, not '1025'"},
      {{"a", "--jobs", "2x"}, "--jobs needs a whole number from 1 to 1024, not '2x'"},
      {{"a", "--print", "-1"}, "--print needs a whole number of 0 or more, not '-1'"},
      {{"a", "--print="}, "--print needs a whole number of 0 or more, not ''"},
  };
  for (const Case& c : cases) {
    Command command = Parse(c.args);
    EXPECT_EQ(command.kind, CommandKind::UsageError) << c.what;
    EXPECT_EQ(command.error, std::string("polysolve: ") + c.what + " (" + UsageLine + ")");
  }
}

}  // namespace

}  // namespace polysolve
