/*
 * Looks up five keys in an input text and writes their values back as OpenSCAD assignments. The
 * lookups go by key, so the order of the calls decides only which missing key is reported, not
 * where a key may stand.
 */
#include "textscan/size_settings.h"

#include "textscan/key_lookup.h"
#include "textscan/output.h"
#include "textscan/trimmed_decimal.h"

void WriteSettingLine(const char* key, double value, const char* comment) {
  WriteText(key);
  WriteChar('=');
  PrintTrimmedDecimal(value);
  WriteChar(';');
  // The comment follows the semicolon directly, so callers pass its space and slashes too; an
  // empty one leaves "SIZE=10;".
  WriteText(comment);
  WriteChar('\n');
}

SizeSettings ReadSizeSettings(const InputText& text) {
  SizeSettings sizes;
  sizes.HG = RequireKeyDecimal(text, "HG", "error: you must define HG");
  sizes.SIZE = RequireKeyDecimal(text, "SIZE", "error: you must define SIZE");
  sizes.EDGE = RequireKeyDecimal(text, "EDGE", "error: you must define EDGE");
  sizes.IBH = RequireKeyDecimal(text, "IBH", "error: you must define IBH (InBetweenHeight)");
  sizes.TBH = RequireKeyDecimal(text, "TBH", "error: you must define TBH (TopAndBottomHeight)");
  return sizes;
}

void WriteSizeHeader(const SizeSettings& sizes) {
  WriteSettingLine("HG", sizes.HG, " //HalfGap");
  WriteSettingLine("SIZE", sizes.SIZE, "");
  WriteSettingLine("EDGE", sizes.EDGE, "");
  WriteSettingLine("IBH", sizes.IBH, " //InBetweenHeight");
  WriteSettingLine("TBH", sizes.TBH, " //TopAndBottomHeight");
}
