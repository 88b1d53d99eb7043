// Canvas scaling.
#include "engine/ui/Canvas.h"

#include "engine/ui/Input.h"

#include <cmath>

namespace engine::ui {

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
  // A zero or negative size would break the divisions and logarithms below, so it yields a neutral
  // scale of 1.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  float m = std::clamp(match, 0.0f, 1.0f);
  float lw = std::log2(screen.x / reference.x);
  float lh = std::log2(screen.y / reference.y);
  // Blending exponents gives a geometric mean: width ratio 2, height ratio 1 and m 0.5 give 2^0.5,
  // about 1.41, not 1.5.
  return std::exp2(lerp(lw, lh, m));
}

float Canvas::matchForScreen(Vec2 screen, Vec2 reference) {
  if (screen.x <= 0 || reference.x <= 0) return 0.0f;
  // Picks the smaller of the two ratios: 1920x1080 against 1080x1920 compares 0.56 with 1.78 and
  // returns 1, the height.
  return screen.y / screen.x < reference.y / reference.x ? 1.0f : 0.0f;
}

float Canvas::scaleForScreen(Vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  float match = matchByAspect ? matchForScreen(screen, referenceResolution) : matchWidthOrHeight;
  return scaleFor(screen, referenceResolution, match);
}

float Canvas::scale() const {
  const Vec2 s = Screen::size();
  if (!scaleInSafeArea) return scaleForScreen(s);
  auto inside = [&s](const EdgeInsets& in) {
    // At least one pixel remains, so oversized insets don't trigger scaleFor's fallback of 1.
    return Vec2{std::max(1.0f, s.x - in.left - in.right), std::max(1.0f, s.y - in.top - in.bottom)};
  };
  const EdgeInsets reported = Screen::safeAreaInsets();
  // This first pass uses the platform's insets alone, because converting the minimum ones to
  // pixels already needs a scale.
  float k = scaleForScreen(inside(reported));
  // The minimum insets are in canvas units: one more pass with them at the first pass's scale.
  if (minimumSafeInsets.any()) k = scaleForScreen(inside(EdgeInsets::largest(reported, minimumSafeInsets.scaled(k))));
  return k;
}

Vec2 Canvas::size() const {
  Vec2 s = Screen::size();
  float k = scale();
  return {s.x / k, s.y / k};
}

Rect Canvas::safeArea() const {
  const Vec2 s = Screen::size();
  const EdgeInsets in = EdgeInsets::largest(Screen::safeAreaInsets(), minimumSafeInsets.scaled(scale()));
  // Insets that overlap leave an empty area, not a negative one.
  const float width = std::max(0.0f, s.x - in.left - in.right), height = std::max(0.0f, s.y - in.top - in.bottom);
  return {in.left, in.top, width, height};
}

}  // namespace engine::ui
