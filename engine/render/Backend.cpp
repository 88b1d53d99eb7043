// The typical safe area of a device by its screen's shape.
#include "engine/render/Backend.h"

namespace engine::render {

EdgeInsets typicalSafeAreaInsets(Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return {};
  const float ratio = screen.y / screen.x;
  if (ratio > 2.0f) {
    // 411 dp across: a status bar of 32 dp holding the camera, a gesture bar of 18 dp.
    const float dp = screen.x / 411.0f;
    return {32 * dp, 0, 18 * dp, 0};
  }
  if (ratio < 1.5f) {
    // 768 points across: a status bar and a home indicator of 20 points each.
    const float pt = screen.x / 768.0f;
    return {20 * pt, 0, 20 * pt, 0};
  }
  return {};
}

}  // namespace engine::render
