/*
 * Runs whole argument lists through ParseCommandLine and checks which kind of result comes back
 * and what it holds. Parse supplies the program name, so a case lists only what follows it. The
 * first test takes the expected kind out with std::get, which throws if the parse ended in another
 * kind; the second walks a table of faulty lines and compares the complete usage error.
 */
#include "polysolve/command_line.h"

#include <vector>

#include <gtest/gtest.h>

namespace polysolve {

namespace {

// The array has no closing null pointer as main's argv has, so argc alone marks its end. The cases
// pass string literals, which outlive args; pointers kept in the returned Options therefore stay
// valid after the vector is gone.
ParsedCommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "polysolve");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, Options) {
  const Options plain = std::get<Options>(Parse({"pieces.txt"}));
  EXPECT_STREQ(plain.file, "pieces.txt");
  EXPECT_EQ(plain.region, nullptr);
  EXPECT_FALSE(plain.oneSided);
  EXPECT_EQ(plain.print, 0);
  EXPECT_EQ(plain.jobs, 0);

  // Mixes both ways of giving a value and puts options before, between and after the files: the
  // first file still becomes file and the second region.
  const Options all = std::get<Options>(
      Parse({"--jobs", "3", "pieces.txt", "--print=5", "--one-sided", "tray.txt"}));
  EXPECT_STREQ(all.file, "pieces.txt");
  EXPECT_STREQ(all.region, "tray.txt");
  EXPECT_TRUE(all.oneSided);
  EXPECT_EQ(all.print, 5);
  EXPECT_EQ(all.jobs, 3);

  // 2.5 has an exact binary form, so the time limit can be compared with plain equality.
  const Options limits =
      std::get<Options>(Parse({"a", "--first", "7", "--time-limit=2.5", "--part", "3/64"}));
  EXPECT_EQ(limits.print, 7);
  EXPECT_TRUE(limits.first);
  EXPECT_EQ(limits.timeLimit, 2.5);
  EXPECT_EQ(limits.part, 3);
  EXPECT_EQ(limits.partCount, 64);
  // Goes back to the earlier line, which gave none of these options, to see that their defaults
  // survive a parse that sets others.
  EXPECT_FALSE(all.first);
  EXPECT_EQ(all.partCount, 1);
  EXPECT_EQ(all.timeLimit, 0);

  // Each number at its bounds.
  const Options low = std::get<Options>(Parse({"a", "--print", "0", "--jobs=1"}));
  EXPECT_EQ(low.print, 0);
  EXPECT_EQ(low.jobs, 1);
  // K may equal N, so 65536/65536 stands at the upper bound of both, and the upper end of the time
  // limit is itself allowed.
  const Options high = std::get<Options>(
      Parse({"a", "--jobs", "1024", "--part=65536/65536", "--time-limit", "1000000000"}));
  EXPECT_EQ(high.jobs, 1024);
  EXPECT_EQ(high.part, 65536);
  EXPECT_EQ(high.timeLimit, 1e9);
  EXPECT_EQ(std::get<Options>(Parse({"a", "--first", "1"})).print, 1);

  // After "--" the text --jobs is a file name and asks for no value.
  const Options dashes = std::get<Options>(Parse({"--", "--jobs", "-"}));
  EXPECT_STREQ(dashes.file, "--jobs");
  EXPECT_STREQ(dashes.region, "-");

  EXPECT_EQ(std::get<cli::Request>(Parse({"pieces.txt", "--help"})), cli::Request::Help);
  // The unknown option comes after the request, so it is not reported.
  EXPECT_EQ(std::get<cli::Request>(Parse({"--version", "--bad"})), cli::Request::Version);
  // A usage error before a request is the answer.
  EXPECT_TRUE(std::holds_alternative<cli::UsageError>(Parse({"--bad", "--help"})));
}

// Covers faults from reading the arguments, from single values and from options that do not go
// together. A flag given a value, as in --one-sided=1, is reported as an unknown option with its
// whole text.
TEST(CommandLine, UsageErrors) {
  struct Case {
    std::vector<const char*> args;
    // The middle of the expected line, without the program name and usage text added in the loop;
    // it also labels a failing case.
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
      {{"a", "--time-limit", "0"},
       "--time-limit needs a number of seconds above 0 and at most 1000000000, not '0'"},
      {{"a", "--time-limit=-1"},
       "--time-limit needs a number of seconds above 0 and at most 1000000000, not '-1'"},
      {{"a", "--time-limit=1e3"},
       "--time-limit needs a number of seconds above 0 and at most 1000000000, not '1e3'"},
      {{"a", "--time-limit", "1000000000.5"},
       "--time-limit needs a number of seconds above 0 and at most 1000000000, not "
       "'1000000000.5'"},
      {{"a", "--time-limit", "inf"},
       "--time-limit needs a number of seconds above 0 and at most 1000000000, not 'inf'"},
      {{"a", "--part", "3/2"},
       "--part needs K/N, whole numbers with 1 <= K <= N <= 65536, not '3/2'"},
      {{"a", "--part", "0/2"},
       "--part needs K/N, whole numbers with 1 <= K <= N <= 65536, not '0/2'"},
      {{"a", "--part", "2"}, "--part needs K/N, whole numbers with 1 <= K <= N <= 65536, not '2'"},
      {{"a", "--part=1/65537"},
       "--part needs K/N, whole numbers with 1 <= K <= N <= 65536, not '1/65537'"},
      {{"a", "--part"}, "--part needs a value"},
      {{"a", "--print", "1", "--write", "s.txt"},
       "--write needs a file name with one %d for the solution's number, not 's.txt'"},
      {{"a", "--print", "1", "--write", "s-%d-%d.txt"},
       "--write needs a file name with one %d for the solution's number, not 's-%d-%d.txt'"},
      {{"a", "--print", "1", "--write", "s-%s.txt"},
       "--write needs a file name with one %d for the solution's number, not 's-%s.txt'"},
      {{"a", "--write", "s-%d.txt"},
       "--write writes the printed solutions: it needs --print N or --first N"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    // An assertion rather than an expectation, because std::get below would throw on any other
    // kind of result. It ends the test at that case, whereas a wrong text only fails its own case
    // and lets the rest run.
    ASSERT_TRUE(std::holds_alternative<cli::UsageError>(parsed)) << c.what;
    EXPECT_EQ(std::get<cli::UsageError>(parsed).line,
              std::string("polysolve: ") + c.what + " (" + UsageLine + ")");
  }
}

}  // namespace

}  // namespace polysolve
