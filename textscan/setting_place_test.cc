/*
 * Checks FindSetting in three ways: against ReadKeyInteger on texts that can be read, against
 * expected faults and byte positions on texts that cannot, and on decimals and names that do not
 * occur. The integer cases share one setting name through the helper Integer, and their positions
 * count bytes from the start of each text.
 */
#include "textscan/setting_place.h"

#include <string_view>

#include <gtest/gtest.h>

#include "textscan/key_lookup.h"

namespace textscan {

namespace {

// The span only points into the text, which must stay alive while it is used.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

SettingPlace Integer(std::string_view text) {
  return FindSetting(Bytes(text), "PolyminoType", SettingNumber::Integer);
}

// The value the reader finds is the one ReadKeyInteger reads, at the same place, wherever the
// name stands: inside a word, in a comment, twice.
TEST(FindSetting, FindsWhatReadKeyIntegerReads) {
  struct Case {
    std::string_view text;
    int32_t value, line, occurrences;
    bool inComment;
  } cases[] = {
      {"PolyminoType=3\n", 3, 1, 1, false},
      {"xx PolyminoType=12\n", 12, 1, 1, false},
      {"PolyminoType=  -7;\n", -7, 1, 1, false},
      {"PolyminoType=2.5\n", 2, 1, 1, false},
      {"a\nb\n//PolyminoType=3\nPolyminoType=7\n", 3, 3, 2, true},
      {"x=1 // note\nPolyminoType=4", 4, 2, 1, false},  // a comment on an earlier line
  };
  for (const Case& c : cases) {
    const SettingPlace place = Integer(c.text);
    ASSERT_TRUE(place.Readable()) << c.text;
    // 12 is the length of the name. The call also sets LastKeyInteger, so it must come before the
    // comparison with it.
    const int32_t at = ReadKeyInteger("PolyminoType", 12, Bytes(c.text).data(),
                                      static_cast<int32_t>(c.text.size()), 0);
    EXPECT_EQ(place.valueStart, at) << c.text;
    EXPECT_EQ(place.value, LastKeyInteger) << c.text;
    EXPECT_EQ(place.value, c.value) << c.text;
    EXPECT_EQ(place.line, c.line) << c.text;
    EXPECT_EQ(place.occurrences, c.occurrences) << c.text;
    EXPECT_EQ(place.inComment, c.inComment) << c.text;
    // Checks the line's bounds and the name's start together: in the fifth case the line starts at
    // byte 4 and the name at 6, so the name is found at offset 2.
    EXPECT_EQ(c.text.substr(place.lineStart, place.lineEnd - place.lineStart).find("PolyminoType"),
              static_cast<size_t>(place.nameStart - place.lineStart))
        << c.text;
  }
}

// Where the programs would end the run, the reader tells why and where, and reads nothing.
TEST(FindSetting, TellsWhatTheProgramsRefuse) {
  // The name takes 12 bytes and "=" one, so a value starts at 13. Spaces are skipped but a tab is
  // not: two spaces put the refused "+" at 15. Of the eleven nines, nine still fit in 32 bits, so
  // the scan stops at the tenth, byte 22. In the sixth case the first occurrence decides, though
  // the second could be read.
  struct Case {
    std::string_view text;
    bool equals;
    NumberFault fault;
    int32_t valueStart, valueEnd;
  } cases[] = {
      {"PolyminoType=\t5\n", true, NumberFault::NotDigit, 13, 13},
      {"PolyminoType=x\n", true, NumberFault::NotDigit, 13, 13},
      {"PolyminoType=  +3\n", true, NumberFault::NotDigit, 13, 15},
      {"PolyminoType=", true, NumberFault::NotDigit, 13, 13},
      {"PolyminoType=99999999999\n", true, NumberFault::OutOfRange, 13, 22},
      {"PolyminoType = 3\nPolyminoType=3\n", false, NumberFault::None, -1, -1},
      {"PolyminoTypeX=3\n", false, NumberFault::None, -1, -1},
  };
  for (const Case& c : cases) {
    const SettingPlace place = Integer(c.text);
    EXPECT_TRUE(place.found) << c.text;
    EXPECT_FALSE(place.Readable()) << c.text;
    EXPECT_EQ(place.equals, c.equals) << c.text;
    EXPECT_EQ(place.fault, c.fault) << c.text;
    EXPECT_EQ(place.valueStart, c.valueStart) << c.text;
    EXPECT_EQ(place.valueEnd, c.valueEnd) << c.text;
    // The value stays 0 even when digits were read before the fault.
    EXPECT_EQ(place.value, 0) << c.text;
  }
}

TEST(FindSetting, DecimalsAndAbsentNames) {
  // The second line starts at byte 7, the value ends before ";" at 13, and the line end is at 14.
  const SettingPlace size = FindSetting(Bytes("SIZE=1\nHG= .5;\n"), "HG", SettingNumber::Decimal);
  EXPECT_TRUE(size.Readable());
  EXPECT_EQ(size.value, 0.5);
  EXPECT_EQ(size.line, 2);
  EXPECT_EQ(size.lineStart, 7);
  EXPECT_EQ(size.lineEnd, 14);
  EXPECT_EQ(size.valueEnd, 13);
  EXPECT_EQ(FindSetting(Bytes("HG=1.2.\n"), "HG", SettingNumber::Decimal).fault,
            NumberFault::NotDigitOrPoint);
  // The last text holds only the beginning of the name, which is no match.
  for (std::string_view text : {"", "SIZE=3\n", "Polymino"}) {
    const SettingPlace place = Integer(text);
    EXPECT_FALSE(place.found) << text;
    EXPECT_EQ(place.occurrences, 0) << text;
    EXPECT_EQ(place.nameStart, -1) << text;
  }
  EXPECT_FALSE(FindSetting(Bytes("=3"), "", SettingNumber::Integer).found);
}

}  // namespace

}  // namespace textscan
