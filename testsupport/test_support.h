// Test support: what a writer puts on standard output, and texts made from strings.
#pragma once

#include <string>
#include <string_view>

#include "textscan/input_text.h"
#include "textscan/output.h"

namespace testsupport {

// The standard output of write(), captured instead of written.
template <typename Write>
std::string Captured(Write write) {
  std::string captured;
  CaptureOutput(&captured);
  write();
  FlushOutput();
  CaptureOutput(nullptr);
  return captured;
}

// A loaded text holding exactly these bytes, as LoadInputText would give it.
inline InputText TextOf(std::string_view content) {
  InputText text;
  text.bytes.assign(content.begin(), content.end());
  text.bytes.push_back(0);
  text.length = static_cast<int32_t>(content.size());
  return text;
}

}  // namespace testsupport
