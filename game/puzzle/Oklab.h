// The OKLab colour space: a perceptual space where a straight distance reads as how different two
// colours look. The level pipeline clusters pictures in it; the board picks its empty-cell tone
// with it.
#pragma once

#include "game/puzzle/Color.h"

namespace game {

struct Lab {
  float L = 0, a = 0, b = 0;
};

Lab srgbToOklab(float pR, float pG, float pB);  // components 0..1, gamma-encoded
void oklabToSrgb(const Lab& pLab, float& pR, float& pG, float& pB);
float labDistance(const Lab& pA, const Lab& pB);
inline Lab colorToOklab(const Color& c) { return srgbToOklab(c.r, c.g, c.b); }

}  // namespace game
