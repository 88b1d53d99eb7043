// Safe-area rectangles in an object's local space.
#include "engine/ui/SafeArea.h"

#include <algorithm>

namespace engine::ui {

namespace {

// A device rectangle's bounds in a local space (y up) as min and max corners.
void localBounds(const Rect& pDevice, const Affine2& pToDevice, Vec2& pMin, Vec2& pMax) {
  // Needs an invertible matrix; reference and bleed both check the determinant before calling.
  const Affine2 toLocal = pToDevice.inverse();
  // The y flip turns the device minimum into a local top corner, so all four corners are mapped
  // and then sorted into minimum and maximum.
  const Vec2 corners[4] = {toLocal.apply(pDevice.min()), toLocal.apply(pDevice.max()),
                           toLocal.apply({pDevice.x, pDevice.y + pDevice.height}),
                           toLocal.apply({pDevice.x + pDevice.width, pDevice.y})};
  pMin = pMax = corners[0];
  for (const Vec2& c : corners) {
    pMin = {std::min(pMin.x, c.x), std::min(pMin.y, c.y)};
    pMax = {std::max(pMax.x, c.x), std::max(pMax.y, c.y)};
  }
}

// When the limits cross, the size becomes zero instead of negative, with the origin at pMin.
Rect fromCorners(Vec2 pMin, Vec2 pMax) { return {pMin.x, pMin.y, std::max(0.0f, pMax.x - pMin.x), std::max(0.0f, pMax.y - pMin.y)}; }

}  // namespace

Rect SafeArea::reference(const Rect& pParentRect, const Affine2& pParentToDevice, const Rect& pSafe) const {
  if (pParentToDevice.determinant() == 0.0f) return pParentRect;
  Vec2 safeMin, safeMax;
  localBounds(pSafe, pParentToDevice, safeMin, safeMax);
  Vec2 lo = pParentRect.min(), hi = pParentRect.max();
  // Edges only move inward: with the safe border at -360, a parent edge at -400 becomes -360,
  // while one at -300 stays.
  if (left) lo.x = std::max(lo.x, safeMin.x);
  if (right) hi.x = std::min(hi.x, safeMax.x);
  if (bottom) lo.y = std::max(lo.y, safeMin.y);
  if (top) hi.y = std::min(hi.y, safeMax.y);
  return fromCorners(lo, hi);
}

Rect SafeArea::bleed(const Rect& pOwnRect, const Affine2& pOwnToDevice, const Rect& pSafe, const Rect& pScreen) const {
  if (pOwnToDevice.determinant() == 0.0f) return pOwnRect;
  Vec2 safeMin, safeMax, screenMin, screenMax;
  localBounds(pSafe, pOwnToDevice, safeMin, safeMax);
  localBounds(pScreen, pOwnToDevice, screenMin, screenMax);
  // Within half a unit counts as reaching the border.
  constexpr float NEAR = 0.5f;
  Vec2 lo = pOwnRect.min(), hi = pOwnRect.max();
  // With the safe border at -360 and the screen edge at -400, an edge at -359.8 passes the test
  // and moves to -400; one at -300 stays. The min keeps an edge that already lies beyond the
  // screen.
  if (left && lo.x <= safeMin.x + NEAR) lo.x = std::min(lo.x, screenMin.x);
  if (right && hi.x >= safeMax.x - NEAR) hi.x = std::max(hi.x, screenMax.x);
  if (bottom && lo.y <= safeMin.y + NEAR) lo.y = std::min(lo.y, screenMin.y);
  if (top && hi.y >= safeMax.y - NEAR) hi.y = std::max(hi.y, screenMax.y);
  return fromCorners(lo, hi);
}

SafeArea* keepInSafeArea(GameObject& pObject) {
  SafeArea* area = pObject.getComponent<SafeArea>();
  // An existing component is reused, so edge flags set on it earlier are kept.
  if (area == nullptr) area = pObject.addComponent<SafeArea>();
  area->mode = SafeArea::Mode::Inside;
  return area;
}

SafeArea* bleedPastSafeArea(GameObject& pObject) {
  // Borrowed for its find-or-add step; the Inside mode it sets is replaced on the next line.
  SafeArea* area = keepInSafeArea(pObject);
  area->mode = SafeArea::Mode::Bleed;
  return area;
}

}  // namespace engine::ui
