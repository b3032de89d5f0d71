// The drawing reader on arbitrary bytes: ReadNextObject2D from position 0, and then from
// each result again, as a caller reads several blocks in turn.
//
// A block that is read must agree with a plain search for its keywords, have a shape within
// 99 by 99, and leave every cell past width times height as it was; a refused block must not
// leave a width beyond 99 for the next one. The text is handed over
// exactly as long as the input, so a read past its end is reported.
#include <algorithm>
#include <array>

#include "fuzz/fuzz_check.h"
#include "textscan/object2d.h"

namespace {

constexpr int8_t Untouched = 0x5a;
constexpr int MaxBlocks = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view s(reinterpret_cast<const char*>(data), size);
  static std::array<int8_t, MaxObjectCells> cells;
  int32_t start = 0;
  for (int block = 0; block < MaxBlocks; ++block) {
    cells.fill(Untouched);
    int32_t result = 0;
    CallEnd end =
        Capture([&] { result = ReadNextObject2D(data, static_cast<int32_t>(size), start, cells); });
    // Whatever happened, the width kept for the next read is one a drawing may have: a
    // drawing without rows keeps it, and the caller sizes its grids by it.
    FUZZ_CHECK(Object2DWidth >= 0 && Object2DWidth <= MaxObjectSize);
    if (!end.returned) {
      FUZZ_CHECK(end.status == 1 && !end.output.empty());
      return 0;
    }
    FUZZ_CHECK(end.output.empty());
    size_t keyword = s.find("start2d", static_cast<size_t>(start));
    size_t endKeyword = keyword == std::string_view::npos ? keyword : s.find("end2d", keyword);
    if (endKeyword == std::string_view::npos) {
      FUZZ_CHECK(result == -1);
      return 0;
    }
    FUZZ_CHECK(result == static_cast<int32_t>(endKeyword));
    FUZZ_CHECK(Object2DHeight >= 0 && Object2DHeight <= MaxObjectSize);
    if (Object2DHeight > 0) {
      FUZZ_CHECK(Object2DWidth >= 1 && Object2DWidth <= MaxObjectSize);
      FUZZ_CHECK(std::all_of(cells.begin() + Object2DWidth * Object2DHeight, cells.end(),
                             [](int8_t cell) { return cell == Untouched; }));
    }
    start = result;
  }
  return 0;
}
