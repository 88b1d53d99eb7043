// The transform every scene object carries: a rectangle placed by anchors and pivot inside its
// parent's rectangle, then rotated and scaled about its pivot. Canvas space has y pointing up.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  // Size relative to the anchors' span: equals the size when both anchors coincide.
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 localScale{1.0f, 1.0f};
  // Rotation about the pivot in degrees, counter-clockwise.
  float localRotation = 0.0f;

  // Size inside a parent rectangle of the given size.
  Vec2 sizeIn(Vec2 parentSize) const {
    return parentSize.scaled(anchorMax - anchorMin) + sizeDelta;
  }
  // The own rectangle in local space (origin at the pivot).
  Rect localRect(Vec2 parentSize) const {
    Vec2 s = sizeIn(parentSize);
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
  // Position of the pivot in the parent's local space, given the parent's own local rectangle.
  Vec2 localPositionIn(const Rect& parentRect) const {
    // The anchored position is measured from the anchor point that the pivot would sit on.
    Vec2 anchorRef{lerp(anchorMin.x, anchorMax.x, pivot.x), lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return parentRect.min() + parentRect.size().scaled(anchorRef) + anchoredPosition;
  }
  // Parent local space from own local space.
  Affine2 localMatrix(const Rect& parentRect) const {
    return Affine2::trs(localPositionIn(parentRect), localRotation, localScale);
  }

  // Fixed size at one anchor point.
  void setFixedSize(Vec2 size) {
    anchorMax = anchorMin;
    sizeDelta = size;
  }
  void stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
};

}  // namespace engine
