#include "textscan/size_settings.h"

#include <cstring>

#include "textscan/key_lookup.h"
#include "textscan/output.h"
#include "textscan/run_end.h"
#include "textscan/trimmed_decimal.h"

namespace {

double ReadSize(const InputText& text, const char* key, const char* missing) {
  if (ReadKeyDecimal(key, static_cast<int32_t>(std::strlen(key)), text.bytes.data(),
                     text.length, 0) < 0) {
    Fail("%s\n", missing);
  }
  return LastKeyDecimal;
}

void WriteSizeLine(const char* key, double value, const char* comment) {
  WriteText(key);
  WriteChar('=');
  PrintTrimmedDecimal(value);
  WriteChar(';');
  WriteText(comment);
  WriteChar('\n');
}

}  // namespace

SizeSettings ReadSizeSettings(const InputText& text) {
  SizeSettings sizes;
  sizes.HG = ReadSize(text, "HG", "error: you must define HG");
  sizes.SIZE = ReadSize(text, "SIZE", "error: you must define SIZE");
  sizes.EDGE = ReadSize(text, "EDGE", "error: you must define EDGE");
  sizes.IBH = ReadSize(text, "IBH", "error: you must define IBH (InBetweenHeight)");
  sizes.TBH = ReadSize(text, "TBH", "error: you must define TBH (TopAndBottomHeight)");
  return sizes;
}

void WriteSizeHeader(const SizeSettings& sizes) {
  WriteSizeLine("HG", sizes.HG, " //HalfGap");
  WriteSizeLine("SIZE", sizes.SIZE, "");
  WriteSizeLine("EDGE", sizes.EDGE, "");
  WriteSizeLine("IBH", sizes.IBH, " //InBetweenHeight");
  WriteSizeLine("TBH", sizes.TBH, " //TopAndBottomHeight");
}
