#include "pieces/setting_note.h"

#include <string>

#include <gtest/gtest.h>

#include "testsupport/test_support.h"

namespace pieces {

using testsupport::TextOf;

namespace {

TEST(SettingNote, ValuesReadOtherThanWritten) {
  struct Case {
    std::string text, name, note;
  } cases[] = {
      {"PolyminoSquareSize=1e30\n", "PolyminoSquareSize",
       "1e30 is read as 1: write a plain decimal"},
      {"PolyminoZTop=1..2\n", "PolyminoZTop", "1..2 is read as 1.2: write a plain decimal"},
      {"PolyminoZTop=1.2.3 mm\n", "PolyminoZTop", "1.2.3 is read as 1.23: write a plain decimal"},
      {"TrayGap=0.3mm\n", "TrayGap", "0.3mm is read as 0.3: write a plain decimal"},
      {"PolyminoType=5.5\n", "PolyminoType", "5.5 is read as 5: write a whole number"},
      {"PolyminoType=7", "PolyminoType", ""},
      // Read as written: blanks around it, a point at either end, a minus sign.
      {"PolyminoZTop=  6 \n", "PolyminoZTop", ""},
      {"PolyminoZBottom=-.5\r\n", "PolyminoZBottom", ""},
      {"PolyminoSquareSize=10.\n", "PolyminoSquareSize", ""},
      // The first occurrence counts, as the programs read it.
      {"PolyminoZTop=6\nPolyminoZTop=1e3\n", "PolyminoZTop", ""},
      {"PolyminoZTop=1e3\nPolyminoZTop=6\n", "PolyminoZTop",
       "1e3 is read as 1: write a plain decimal"},
      // Not there, or no value: nothing to note (the programs say what is missing).
      {"TrayWall=2\n", "TrayGap", ""},
      {"TrayGap 0.2\n", "TrayGap", ""},
      {"PolyminoZTop=x\n", "PolyminoZTop", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingNote(TextOf(c.text), c.name), c.note) << c.text;
}

}  // namespace

}  // namespace pieces
