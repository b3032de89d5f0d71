/*
 * Turns a setting's name into its number: the name is searched, the byte after it checked, and the
 * number behind that scanned into a global. The Read functions return a position and leave the
 * value in the global of their kind; the Require functions search from 0, end the run on a
 * negative position and otherwise return that global. The next successful lookup of the same kind
 * overwrites it.
 */
#include "textscan/key_lookup.h"

#include <cstring>

#include "textscan/find_pattern.h"
#include "textscan/number_scan.h"
#include "textscan/run_end.h"

int32_t LastKeyInteger = 0;
double LastKeyDecimal = 0;

namespace {

// Finds the name and checks the "=" after it; returns the position of the value, or -1.
int32_t FindKeyValue(const char* name, int32_t nameLength, const uint8_t* text, int32_t textLength,
                     int32_t start) {
  int32_t found =
      FindPattern(reinterpret_cast<const uint8_t*>(name), nameLength, text, textLength, start);
  if (found < 0) return -1;
  // For HG in "XHG=0.5", found is 1, equals is 3 and the value begins at 4.
  int64_t equals = static_cast<int64_t>(found) + nameLength;
  // The bound is tested first, since a name that ends the text has no byte after it.
  if (equals >= textLength || text[equals] != '=') {
    Fail("error: %s must be followed by =value\n", name);
  }
  return static_cast<int32_t>(equals + 1);
}

}  // namespace

int32_t ReadKeyInteger(const char* name, int32_t nameLength, const uint8_t* text,
                       int32_t textLength, int32_t start) {
  int32_t value = FindKeyValue(name, nameLength, text, textLength, start);
  // An absent name skips the scan, so the global keeps its earlier value.
  if (value >= 0) LastKeyInteger = ScanInteger({text, static_cast<size_t>(textLength)}, value);
  return value;
}

int32_t ReadKeyDecimal(const char* name, int32_t nameLength, const uint8_t* text,
                       int32_t textLength, int32_t start) {
  int32_t value = FindKeyValue(name, nameLength, text, textLength, start);
  if (value >= 0) LastKeyDecimal = ScanDecimal({text, static_cast<size_t>(textLength)}, value);
  return value;
}

int32_t RequireKeyInteger(const InputText& text, const char* name, const char* missing) {
  if (ReadKeyInteger(name, static_cast<int32_t>(std::strlen(name)), text.bytes.data(), text.length,
                     0) < 0) {
    Fail("%s\n", missing);
  }
  return LastKeyInteger;
}

double RequireKeyDecimal(const InputText& text, const char* name, const char* missing) {
  if (ReadKeyDecimal(name, static_cast<int32_t>(std::strlen(name)), text.bytes.data(), text.length,
                     0) < 0) {
    Fail("%s\n", missing);
  }
  return LastKeyDecimal;
}
