// Clipping and group settings for a subtree: RectMask clips everything below it to its
// rectangle (for scroll views and panels); CanvasGroup fades a subtree and can make it
// non-interactable or transparent to hit testing.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips the object's children to its rectangle (the screen-aligned bounds of it when rotated).
// Points outside the rectangle do not hit the children either.
class RectMask : public Component {};

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine::ui
