/*
 * Gives every byte a fallback hue first, then overwrites those of the piece characters with hues
 * spread evenly over the circle.
 */
#include "pieces/piece_hues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace pieces {

std::array<double, 256> CharacterHues(const CharMap& definitions) {
  std::array<double, 256> hues;
  for (int byte = 0; byte < 256; ++byte) hues[byte] = std::fmod(byte * 137.508, 360.0);
  std::vector<int> bytes;
  for (int byte = 0; byte < 256; ++byte) {
    if (definitions.defined[byte] && definitions.value[byte] != 0) bytes.push_back(byte);
  }
  std::stable_sort(bytes.begin(), bytes.end(),
                   [&](int a, int b) { return definitions.value[a] < definitions.value[b]; });
  const int n = static_cast<int>(bytes.size());
  // For n = 8 the target is 3.056 and step 3 wins, giving hues 0, 135, 270, 45; a step sharing a
  // factor with n would repeat hues.
  int step = 1;
  for (int s = 1; s < n; ++s) {
    if (std::gcd(s, n) == 1 && std::abs(s - n * 0.382) < std::abs(step - n * 0.382)) step = s;
  }
  for (int k = 0; k < n; ++k) hues[bytes[k]] = 360.0 * ((k * step) % n) / n;
  return hues;
}

}  // namespace pieces
