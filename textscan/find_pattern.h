// Plain byte-exact substring search.
#pragma once

#include <cstdint>

// Position of the first occurrence of the pattern in the text at or after start, or -1.
// An empty pattern is found at start; a negative length or start finds nothing.
int32_t FindPattern(const uint8_t* pattern, int32_t patternLength, const uint8_t* text,
                    int32_t textLength, int32_t start);
