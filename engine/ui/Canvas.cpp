// Canvas scaling.
#include "engine/ui/Canvas.h"

#include "engine/ui/Input.h"

#include <cmath>

namespace engine::ui {

float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  float m = std::clamp(match, 0.0f, 1.0f);
  float lw = std::log2(screen.x / reference.x);
  float lh = std::log2(screen.y / reference.y);
  return std::exp2(lerp(lw, lh, m));
}

float Canvas::matchForScreen(Vec2 screen, Vec2 reference) {
  if (screen.x <= 0 || reference.x <= 0) return 0.0f;
  return screen.y / screen.x < reference.y / reference.x ? 1.0f : 0.0f;
}

float Canvas::scaleForScreen(Vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  float match = matchByAspect ? matchForScreen(screen, referenceResolution) : matchWidthOrHeight;
  return scaleFor(screen, referenceResolution, match);
}

float Canvas::scale() const { return scaleForScreen(Screen::size()); }

Vec2 Canvas::size() const {
  Vec2 s = Screen::size();
  float k = scale();
  return {s.x / k, s.y / k};
}

}  // namespace engine::ui
