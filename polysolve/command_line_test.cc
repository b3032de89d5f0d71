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

  Command limits = Parse({"a", "--first", "7", "--time-limit=2.5", "--part", "3/64"});
  ASSERT_EQ(limits.kind, CommandKind::Solve);
  EXPECT_EQ(limits.options.print, 7);
  EXPECT_TRUE(limits.options.first);
  EXPECT_EQ(limits.options.timeLimit, 2.5);
  EXPECT_EQ(limits.options.part, 3);
  EXPECT_EQ(limits.options.partCount, 64);
  EXPECT_FALSE(all.options.first);
  EXPECT_EQ(all.options.partCount, 1);
  EXPECT_EQ(all.options.timeLimit, 0);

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
      {{"a", "--first", "0"}, "--first needs a whole number of 1 or more, not '0'"},
      {{"a", "--first", "2", "--print", "2"}, "--print and --first exclude each other"},
      {{"a", "--time-limit", "0"}, "--time-limit needs a number of seconds above 0, not '0'"},
      {{"a", "--time-limit=-1"}, "--time-limit needs a number of seconds above 0, not '-1'"},
      {{"a", "--time-limit=1e3"}, "--time-limit needs a number of seconds above 0, not '1e3'"},
      {{"a", "--time-limit", "inf"}, "--time-limit needs a number of seconds above 0, not 'inf'"},
      {{"a", "--part", "3/2"},
       "--part needs K/N, whole numbers with 1 <= K <= N <= 65536, not '3/2'"},
      {{"a", "--part", "0/2"},
       "--part needs K/N, whole numbers with 1 <= K <= N <= 65536, not '0/2'"},
      {{"a", "--part", "2"}, "--part needs K/N, whole numbers with 1 <= K <= N <= 65536, not '2'"},
      {{"a", "--part=1/65537"},
       "--part needs K/N, whole numbers with 1 <= K <= N <= 65536, not '1/65537'"},
      {{"a", "--part"}, "--part needs a value"},
  };
  for (const Case& c : cases) {
    Command command = Parse(c.args);
    EXPECT_EQ(command.kind, CommandKind::UsageError) << c.what;
    EXPECT_EQ(command.error, std::string("polysolve: ") + c.what + " (" + UsageLine + ")");
  }
}

}  // namespace

}  // namespace polysolve
