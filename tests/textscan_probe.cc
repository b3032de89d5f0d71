// A small driver that runs one library routine on a file, for the whole-process cases of the
// library's messages and exits (they print to standard output and end the process).
//
//   textscan_probe integer FILE POSITION     ScanInteger
//   textscan_probe decimal FILE POSITION     ScanDecimal
//   textscan_probe key-integer NAME FILE     ReadKeyInteger
//   textscan_probe key-decimal NAME FILE     ReadKeyDecimal
//   textscan_probe object FILE [START]       ReadNextObject2D
//   textscan_probe trimmed VALUE             PrintTrimmedDecimal
//   textscan_probe sizes FILE                ReadSizeSettings, then WriteSizeHeader
//   textscan_probe load FILE                 LoadInputTextOrFail, then the length and the bytes
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "textscan/input_text.h"
#include "textscan/key_lookup.h"
#include "textscan/number_scan.h"
#include "textscan/object2d.h"
#include "textscan/output.h"
#include "textscan/run_end.h"
#include "textscan/size_settings.h"
#include "textscan/trimmed_decimal.h"

namespace {

void WriteExact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  WriteText(text);
}

void WriteKeyResult(int32_t position) {
  WriteText("position ");
  WriteInt(position);
  WriteChar('\n');
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (argc == 4 && (command == "integer" || command == "decimal")) {
    InputText text = LoadInputTextOrFail(argv[2]);
    int32_t position = std::atoi(argv[3]);
    if (command == "integer") {
      WriteInt(ScanInteger(text.View(), position));
    } else {
      WriteExact(ScanDecimal(text.View(), position));
    }
    WriteChar('\n');
  } else if (argc == 4 && (command == "key-integer" || command == "key-decimal")) {
    InputText text = LoadInputTextOrFail(argv[3]);
    int32_t nameLength = static_cast<int32_t>(std::strlen(argv[2]));
    if (command == "key-integer") {
      WriteKeyResult(ReadKeyInteger(argv[2], nameLength, text.bytes.data(), text.length, 0));
      WriteInt(LastKeyInteger);
    } else {
      WriteKeyResult(ReadKeyDecimal(argv[2], nameLength, text.bytes.data(), text.length, 0));
      WriteExact(LastKeyDecimal);
    }
    WriteChar('\n');
  } else if ((argc == 3 || argc == 4) && command == "object") {
    InputText text = LoadInputTextOrFail(argv[2]);
    static int8_t cells[MaxObjectCells];
    int32_t result =
        ReadNextObject2D(text.bytes.data(), text.length, argc == 4 ? std::atoi(argv[3]) : 0, cells);
    WriteText("result ");
    WriteInt(result);
    WriteText(" width ");
    WriteInt(Object2DWidth);
    WriteText(" height ");
    WriteInt(Object2DHeight);
    WriteChar('\n');
    for (int32_t r = 0; result >= 0 && r < Object2DHeight; ++r) {
      for (int32_t c = 0; c < Object2DWidth; ++c) {
        if (c > 0) WriteChar(' ');
        WriteInt(cells[r * Object2DWidth + c]);
      }
      WriteChar('\n');
    }
  } else if (argc == 3 && command == "trimmed") {
    PrintTrimmedDecimal(std::strtod(argv[2], nullptr));
    WriteChar('\n');
  } else if (argc == 3 && command == "sizes") {
    InputText text = LoadInputTextOrFail(argv[2]);
    WriteSizeHeader(ReadSizeSettings(text));
  } else if (argc == 3 && command == "load") {
    InputText text = LoadInputTextOrFail(argv[2]);
    WriteText("length ");
    WriteInt(text.length);
    WriteChar('\n');
    WriteText({reinterpret_cast<const char*>(text.bytes.data()), static_cast<size_t>(text.length)});
  } else {
    Fail("usage: textscan_probe COMMAND ARGS (see its source)\n");
  }
  FinishRun();
}
