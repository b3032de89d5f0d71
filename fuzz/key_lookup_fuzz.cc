// Keyed lookups and the search beneath them on arbitrary bytes: every setting name of the
// three programs with ReadKeyInteger and ReadKeyDecimal, ReadSizeSettings on the same text,
// and FindPattern with a pattern and start taken from the input.
//
// Where a lookup finds its name, whether it ends the run and with which message is checked
// against a plain search of the text; the value itself is the number scanners' target. The
// text is handed over exactly as long as the input, so a read past its end is reported.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "textscan/find_pattern.h"
#include "textscan/input_text.h"
#include "textscan/key_lookup.h"
#include "textscan/size_settings.h"

namespace {

constexpr const char* Names[] = {"PolyminoType", "PolyminoSquareSize",
                                 "PolyminoZTop", "PolyminoZBottom",
                                 "HG",           "SIZE",
                                 "EDGE",         "IBH",
                                 "TBH",          "BOARDX",
                                 "BOARDY",       "BOARDFLOOR"};

void CheckLookup(std::span<const uint8_t> text, const char* name, bool integer) {
  auto length = static_cast<int32_t>(std::strlen(name));
  auto textLength = static_cast<int32_t>(text.size());
  int32_t result = 0;
  CallEnd end = Capture([&] {
    result = integer ? ReadKeyInteger(name, length, text.data(), textLength, 0)
                     : ReadKeyDecimal(name, length, text.data(), textLength, 0);
  });
  std::string_view s = AsText(text);
  size_t found = s.find(name);
  if (found == std::string_view::npos) {
    FUZZ_CHECK(end.returned && result == -1 && end.output.empty());
    return;
  }
  size_t equals = found + static_cast<size_t>(length);
  if (equals >= s.size() || s[equals] != '=') {
    FUZZ_CHECK(!end.returned && end.status == 1 &&
               end.output == std::string("error: ") + name + " must be followed by =value\n");
    return;
  }
  // A malformed value ends the run with the scanner's one message, without a line end.
  if (end.returned) {
    FUZZ_CHECK(result == static_cast<int32_t>(equals + 1) && end.output.empty());
  } else {
    FUZZ_CHECK(end.status == 1 && end.output.rfind("Error: ", 0) == 0);
  }
}

void CheckSizeSettings(std::span<const uint8_t> bytes) {
  InputText text;
  text.bytes.assign(bytes.begin(), bytes.end());
  text.bytes.push_back(0);
  text.length = static_cast<int32_t>(bytes.size());
  CallEnd end = Capture([&] { WriteSizeHeader(ReadSizeSettings(text)); });
  if (end.returned) {
    FUZZ_CHECK(end.output.rfind("HG=", 0) == 0 && end.output.back() == '\n');
  } else {
    FUZZ_CHECK(end.status == 1 && !end.output.empty());
  }
}

void CheckFindPattern(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2) return;
  // The first byte gives the pattern length, the second the start; the pattern's bytes follow,
  // then the text.
  size_t patternLength = std::min<size_t>(bytes[0] % 8, bytes.size() - 2);
  int32_t start = bytes[1] % 64;
  std::vector<uint8_t> pattern(bytes.begin() + 2, bytes.begin() + 2 + patternLength);
  std::span<const uint8_t> text = bytes.subspan(2 + patternLength);
  int32_t result = FindPattern(pattern.data(), static_cast<int32_t>(patternLength), text.data(),
                               static_cast<int32_t>(text.size()), start);
  std::string_view s = AsText(text);
  std::string_view p(reinterpret_cast<const char*>(pattern.data()), pattern.size());
  if (patternLength == 0) {
    FUZZ_CHECK(result == start);
  } else {
    size_t found =
        static_cast<size_t>(start) <= s.size() ? s.find(p, start) : std::string_view::npos;
    FUZZ_CHECK(result == (found == std::string_view::npos ? -1 : static_cast<int32_t>(found)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> text(data, size);
  for (const char* name : Names) {
    CheckLookup(text, name, true);
    CheckLookup(text, name, false);
  }
  CheckSizeSettings(text);
  CheckFindPattern(text);
  return 0;
}
