/*
 * Runs ParseCommandLine on whole argument lists and checks the options, requests or error lines
 * that come back. Two helpers carry the tests: ParseArguments builds an argv and returns the raw
 * result, and Parse expects options and records a failure if it meets a usage error. The accepted
 * lines cover argument order, value forms, defaults and numeric bounds. The refused ones pin the
 * exact wording, part of which comes from the Commands table and from Bounded, so a change to
 * either can show up here.
 */
#include "polymesh/command_line.h"

#include <gtest/gtest.h>

namespace polymesh {

using mesh::PrintFormat;

namespace {

// Puts a program name in front, since ParseCommandLine skips argv[0]. The pointers borrow from the
// arguments, which outlive the call.
ParsedCommandLine ParseArguments(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"polymesh"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// For lines that should parse. A usage error is recorded with its text, and default options come
// back so that the calling test runs on instead of throwing in std::get.
PolymeshOptions Parse(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed = ParseArguments(arguments);
  if (auto* error = std::get_if<cli::UsageError>(&parsed)) ADD_FAILURE() << error->line;
  if (!std::holds_alternative<PolymeshOptions>(parsed)) return {};
  return std::get<PolymeshOptions>(parsed);
}

// Mixes "--segments=12" with "--spacing 2.5", and puts -o before the input file. The extension in
// capitals, x.STL, must still choose binary STL.
TEST(ParseCommandLine, OptionsInAnyOrderAndBothForms) {
  PolymeshOptions o = Parse({"pieces", "-o", "x.STL", "set.txt", "--segments=12", "--assembled",
                             "--spacing", "2.5", "--bed", "250,210"});
  EXPECT_EQ(o.command, Command::Pieces);
  EXPECT_EQ(o.files, std::vector<std::string>{"set.txt"});
  EXPECT_EQ(o.output, "x.STL");
  EXPECT_EQ(o.format, PrintFormat::Stl);
  EXPECT_EQ(o.segments, 12);
  EXPECT_TRUE(o.assembled);
  EXPECT_EQ(o.spacing, 2.5);
  EXPECT_EQ(o.bed.width, 250);
  EXPECT_EQ(o.bed.depth, 210);

  // Options not given here must keep their defaults, and the two files must keep their order. The
  // 40 facets, 5 mm and 200 mm are also written in the help text, so a changed default needs
  // changing there as well.
  PolymeshOptions d = Parse({"diamond", "sizes.txt", "p.txt", "--smooth", "--output=p.3mf"});
  EXPECT_EQ(d.files, (std::vector<std::string>{"sizes.txt", "p.txt"}));
  EXPECT_EQ(d.format, PrintFormat::ThreeMf);
  EXPECT_TRUE(d.smooth);
  EXPECT_FALSE(d.assembled);
  EXPECT_EQ(d.segments, 40);
  EXPECT_EQ(d.spacing, 5);
  EXPECT_EQ(d.bed.width, 200);

  // The command's own file stays the only one although options follow it: "tray.3mf" is consumed
  // as the value of -o.
  PolymeshOptions t = Parse({"tray", "set.txt", "-o", "tray.3mf", "--assembled"});
  EXPECT_EQ(t.command, Command::Tray);
  EXPECT_EQ(t.files, std::vector<std::string>{"set.txt"});
  EXPECT_TRUE(t.assembled);
}

// Loops over the table itself, so a new command is tested without a new case. This also checks
// that EntryOf leads from the command back to the entry of the same name.
TEST(ParseCommandLine, EveryCommandByItsName) {
  for (const CommandEntry& entry : Commands) {
    std::vector<std::string> arguments = {entry.name, "-o", "a.3mf"};
    // Adds as many copies of one file name as the command needs at least: two for diamond, none
    // for fit. The files are not opened, so the name need not exist.
    arguments.insert(arguments.end(), entry.leastFiles, "in.txt");
    EXPECT_EQ(Parse(arguments).command, entry.command) << entry.name;
    // The std::string makes this a comparison of text rather than of two pointers.
    EXPECT_EQ(EntryOf(entry.command).name, std::string(entry.name));
  }
}

// The bare option must not swallow what follows: with "--labels a.txt" the face is the top one and
// a.txt is still the input. Only "top" or "bottom" is taken as its value, as in the fourth and
// last cases.
TEST(ParseCommandLine, LabelsFace) {
  const std::vector<std::pair<std::vector<std::string>, LabelFace>> cases = {
      {{"pieces", "a.txt", "-o", "a.3mf"}, LabelFace::None},
      {{"pieces", "a.txt", "-o", "a.3mf", "--labels"}, LabelFace::Top},
      {{"pieces", "--labels", "a.txt", "-o", "a.3mf"}, LabelFace::Top},
      {{"pieces", "a.txt", "--labels", "bottom", "-o", "a.3mf"}, LabelFace::Bottom},
      {{"pieces", "a.txt", "--labels=top", "-o", "a.3mf"}, LabelFace::Top},
      {{"tray", "a.txt", "--labels", "top", "-o", "a.3mf"}, LabelFace::Top},
  };
  for (const auto& [arguments, face] : cases) {
    const PolymeshOptions options = Parse(arguments);
    // The third argument only helps to tell the cases apart in a failure message.
    EXPECT_EQ(options.labels, face) << arguments[2];
    EXPECT_EQ(options.files, std::vector<std::string>{"a.txt"});
  }
}

// The bounds of --segments and --spacing are themselves allowed, 3 and 100, 0 and 10000. For --bed
// the upper bound is allowed but 0 is not, so its low case uses 0.5.
TEST(ParseCommandLine, NumbersAtTheirBoundsAreTaken) {
  PolymeshOptions low = Parse({"pieces", "a.txt", "-o", "a.3mf", "--segments", "3", "--spacing",
                               "0", "--bed", "0.5,10000"});
  EXPECT_EQ(low.segments, 3);
  EXPECT_EQ(low.spacing, 0);
  EXPECT_EQ(low.bed.width, 0.5);
  EXPECT_EQ(low.bed.depth, 10000);
  PolymeshOptions high =
      Parse({"pieces", "a.txt", "-o", "a.3mf", "--segments=100", "--spacing=10000"});
  EXPECT_EQ(high.segments, 100);
  EXPECT_EQ(high.spacing, 10000);
}

// "--bogus" alone would be a usage error. It comes before --help, so this passes only because the
// requests are looked for before any option is read.
TEST(ParseCommandLine, HelpAndVersionWinOverEverythingElse) {
  EXPECT_EQ(std::get<cli::Request>(ParseArguments({"pieces", "--bogus", "--help"})),
            cli::Request::Help);
  EXPECT_EQ(std::get<cli::Request>(ParseArguments({"--version"})), cli::Request::Version);
}

// Each line is meant to reach one refusal, so whatever is checked earlier must be right in it. The
// box case with bottom labels gives a name, for instance, because the pairing of --labels and
// --name is checked first. The numeric cases sit just outside the bounds, such as 2 and 101
// facets, or are not finite.
TEST(ParseCommandLine, UsageErrors) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "no command: pieces, diamond, board, tray, kit, fit, cubes or box"},
      {{"prisms", "a.txt", "-o", "a.3mf"}, "unknown command prisms"},
      {{"pieces", "a.txt"}, "no print file: -o OUT.3mf or -o OUT.stl"},
      {{"pieces", "-o", "a.obj", "a.txt"}, "the print file's name must end in .3mf or .stl: a.obj"},
      {{"pieces", "a.txt", "-o"}, "-o needs a value"},
      {{"pieces", "a.txt", "b.txt", "-o", "a.3mf"}, "pieces takes one input file, not 2"},
      {{"diamond", "a.txt", "-o", "a.3mf"}, "diamond takes two input files, not 1"},
      {{"tray", "a.txt", "b.txt", "-o", "a.3mf"}, "tray takes one input file, not 2"},
      {{"cubes", "-o", "a.3mf"}, "cubes takes one input file, not 0"},
      {{"fit", "a.txt", "b.txt", "-o", "a.3mf"}, "fit takes at most one input file, not 2"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--gaps", "0.1"}, "--gaps is for fit only"},
      {{"kit", "a.txt", "-o", "a.3mf", "--labels", "bottom"},
       "a tray's labels go into its floor: --labels alone"},
      {{"box", "a.txt", "-o", "a.3mf", "--labels", "bottom", "--name", "Soma"},
       "a box's label goes on its lid: --labels alone"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--labels=left"},
       "--labels takes top or bottom, not left"},
      {{"cubes", "a.txt", "-o", "a.3mf", "--labels", "bottom"},
       "a polycube piece's label goes into its face up on the plate: --labels alone"},
      {{"board", "a.txt", "-o", "a.3mf", "--labels"},
       "--labels is for pieces, trays, kits, cubes and boxes only"},
      {{"box", "a.txt", "-o", "a.3mf", "--labels"},
       "a box's label is the set's name: --labels --name TEXT, both or neither"},
      {{"box", "a.txt", "-o", "a.3mf", "--name", "Soma"},
       "a box's label is the set's name: --labels --name TEXT, both or neither"},
      {{"cubes", "a.txt", "-o", "a.3mf", "--name", "Soma"}, "--name is for box only"},
      {{"tray", "a.txt", "-o", "a.3mf", "--smooth"}, "--smooth is for diamond pieces only"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--fast"}, "unknown option --fast"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--segments", "2"},
       "--segments takes a whole number from 3 to 100, not 2"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--segments", "101"},
       "--segments takes a whole number from 3 to 100, not 101"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--segments=7.5"},
       "--segments takes a whole number from 3 to 100, not 7.5"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--segments=inf"},
       "--segments takes a whole number from 3 to 100, not inf"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--spacing", "-1"},
       "--spacing takes a distance in mm from 0 to 10000, not -1"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--spacing", "nan"},
       "--spacing takes a distance in mm from 0 to 10000, not nan"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--spacing", "10000.001"},
       "--spacing takes a distance in mm from 0 to 10000, not 10000.001"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--bed", "200"},
       "--bed takes a width and a depth in mm above 0 and at most 10000, such as 200,200, not 200"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--bed", "200,x"},
       "--bed takes a width and a depth in mm above 0 and at most 10000, such as 200,200, not "
       "200,x"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--bed", "1e308,1e308"},
       "--bed takes a width and a depth in mm above 0 and at most 10000, such as 200,200, not "
       "1e308,1e308"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--bed", "10001,200"},
       "--bed takes a width and a depth in mm above 0 and at most 10000, such as 200,200, not "
       "10001,200"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--bed", "200,10001"},
       "--bed takes a width and a depth in mm above 0 and at most 10000, such as 200,200, not "
       "200,10001"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--bed", "0,200"},
       "--bed takes a width and a depth in mm above 0 and at most 10000, such as 200,200, not "
       "0,200"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--bed", "inf,200"},
       "--bed takes a width and a depth in mm above 0 and at most 10000, such as 200,200, not "
       "inf,200"},
      {{"pieces", "a.txt", "-o", "a.3mf", "--smooth"}, "--smooth is for diamond pieces only"},
  };
  for (const auto& [arguments, message] : cases) {
    ParsedCommandLine parsed = ParseArguments(arguments);
    // An assertion rather than an expectation, because std::get on the next line would throw if
    // the line had parsed. It ends the test, so later cases do not run after such a failure.
    ASSERT_TRUE(std::holds_alternative<cli::UsageError>(parsed)) << message;
    // Compares the whole line, so the prefix and the closing hint are pinned for every case.
    EXPECT_EQ(std::get<cli::UsageError>(parsed).line,
              "polymesh: " + message + " (polymesh --help shows the usage)");
  }
}

}  // namespace

}  // namespace polymesh
