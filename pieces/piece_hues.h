// The colour rule of the pieces: one hue for every drawing character, the same on the page's
// grid, its solutions and its 3D view, and on the challenge cards.
#pragma once

#include <array>

#include "textscan/object2d.h"

namespace pieces {

// The hue in degrees, from 0 up to 360, of every byte as a drawing character of definitions.
// The n piece characters (those of a value other than 0), in the order of their values and
// then of their bytes, take n hues evenly spread around the circle, stepped by the number
// coprime to n nearest to 0.382 n, so that characters of neighbouring values lie far apart in
// hue. Every other byte (an empty square's character, or one without a definition, such as
// the name of a solid given by its value) gets 137.508 degrees times the byte, around the
// circle.
std::array<double, 256> CharacterHues(const CharMap& definitions);

}  // namespace pieces
