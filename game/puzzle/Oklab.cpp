// The OKLab conversions (Björn Ottosson's published matrices) and the distance in that space.
#include "game/puzzle/Oklab.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Converts gamma-encoded sRGB to OKLab and back, and measures distances there. The way in removes
// the gamma, mixes the channels, takes cube roots and mixes again; the way out reverses those
// steps. Gamma has to be removed first, because the matrices work on linear light.
float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float toGamma(float c) {
  // A Lab colour outside the sRGB range gives channels below 0 or above 1; they are cut off here,
  // so such a colour does not survive a round trip.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
}  // namespace

Lab srgbToOklab(float pR, float pG, float pB) {
  const float r = toLinear(pR), g = toLinear(pG), b = toLinear(pB);
  // Each row's weights add up to about 1, so white gives l = m = s = 1, then L = 1 and a = b = 0.
  const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
  const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
  const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

void oklabToSrgb(const Lab& pLab, float& pR, float& pG, float& pB) {
  const float l = pLab.L + 0.3963377774f * pLab.a + 0.2158037573f * pLab.b;
  const float m = pLab.L - 0.1055613458f * pLab.a - 0.0638541728f * pLab.b;
  const float s = pLab.L - 0.0894841775f * pLab.a - 1.2914855480f * pLab.b;
  // Cubing undoes the cube roots of srgbToOklab.
  const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
  pR = toGamma(4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3);
  pG = toGamma(-1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3);
  pB = toGamma(-0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3);
}

float labDistance(const Lab& pA, const Lab& pB) {
  const float dL = pA.L - pB.L, da = pA.a - pB.a, db = pA.b - pB.b;
  return std::sqrt(dL * dL + da * da + db * db);
}

}  // namespace game
