/*
 * Runs reading and writing together on small texts and compares the captured header.
 */
#include "textscan/size_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

using testsupport::Captured;
using testsupport::TextOf;

namespace {

std::string Header(const std::string& file) {
  return Captured([&] { WriteSizeHeader(ReadSizeSettings(TextOf(file))); });
}

TEST(SizeSettings, HeaderDoesNotDependOnTheOrderInTheFile) {
  const std::string expected =
      "HG=0.1; //HalfGap\nSIZE=10;\nEDGE=1;\nIBH=4; //InBetweenHeight\n"
      "TBH=2; //TopAndBottomHeight\n";
  EXPECT_EQ(Header("HG=0.1\nSIZE=10\nEDGE=1\nIBH=4\nTBH=2\n"), expected);
  EXPECT_EQ(Header("TBH=2\nIBH=4\nEDGE=1\nSIZE=10\nHG=0.1\n"), expected);
  // Foreign keys between the settings, two on one line and no final line end change nothing, and
  // 10.000 is written as 10.
  EXPECT_EQ(Header("HG=0.1 BOARDX=8\nSIZE=10.000 BOARDY=6\nEDGE=1\nBOARDFLOOR=2\nIBH=4\nTBH=2"),
            expected);
}

TEST(SizeSettings, ValuesAreWrittenAsRead) {
  // The number is kept, not its spelling: .25 gains a leading zero and -0 loses its sign.
  EXPECT_EQ(Header("HG=0.50 SIZE=-10 EDGE=0 IBH=.25 TBH=-0\n"),
            "HG=0.5; //HalfGap\nSIZE=-10;\nEDGE=0;\nIBH=0.25; //InBetweenHeight\n"
            "TBH=0; //TopAndBottomHeight\n");
}

}  // namespace
