// Choice of the empty-cell tone among light-first neutral and softly tinted candidates.
#include "game/puzzle/EmptyCellTone.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/puzzle/Oklab.h"

namespace game {

namespace {

// Taken as soon as a candidate is this far from every colour; the lightest neutrals come first.
constexpr float COMFORTABLE_DISTANCE = 0.14f;

// The candidates in order of preference: neutrals from light to dark, then light-to-dark tints
// of growing strength in eight hues; only those inside the sRGB gamut.
const std::vector<Color>& candidates() {
  static const std::vector<Color> all = [] {
    std::vector<Color> out;
    for (const float chroma : {0.0f, 0.04f, 0.08f}) {
      for (int step = 0; step <= 13; ++step) {
        const float lightness = 0.93f - 0.05f * static_cast<float>(step);
        const int hues = chroma == 0.0f ? 1 : 8;
        for (int h = 0; h < hues; ++h) {
          const float angle = static_cast<float>(h) * 0.7853981634f;
          Color c;
          oklabToSrgb({lightness, chroma * std::cos(angle), chroma * std::sin(angle)}, c.r, c.g, c.b);
          // oklabToSrgb clamps; a clamped colour is no longer the one asked for.
          const Lab back = colorToOklab(c);
          if (labDistance(back, {lightness, chroma * std::cos(angle), chroma * std::sin(angle)}) > 0.005f) continue;
          out.push_back(c);
        }
      }
    }
    return out;
  }();
  return all;
}

}  // namespace

float distanceToPalette(const Color& pTone, const std::vector<Color>& pPalette) {
  const Lab tone = colorToOklab(pTone);
  float nearest = std::numeric_limits<float>::max();
  for (const Color& c : pPalette) nearest = std::min(nearest, labDistance(tone, colorToOklab(c)));
  return nearest;
}

Color emptyCellTone(const std::vector<Color>& pPalette) {
  const std::vector<Color>& all = candidates();
  if (pPalette.empty() || all.empty()) return all.empty() ? Color::white() : all.front();
  Color best = all.front();
  float bestDistance = -1.0f;
  for (const Color& c : all) {
    const float d = distanceToPalette(c, pPalette);
    if (d >= COMFORTABLE_DISTANCE) return c;
    if (d > bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

}  // namespace game
