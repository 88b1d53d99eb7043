// Keeps interface objects clear of camera cut-outs, rounded corners, status and gesture bars:
// a SafeArea object is laid out against the part of its parent inside its canvas's safe area
// (Canvas::safeArea), or, as a background, grows from that border out to the screen's edge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

class SafeArea : public Component {
 public:
  enum class Mode {
    // The anchors refer to the part of the parent's rectangle inside the safe area.
    Inside,
    // Each edge of the own rectangle that reaches the safe area's border (or lies beyond it)
    // continues to the screen's edge: the backing of a bar that sits inside the safe area.
    Bleed,
  };
  Mode mode = Mode::Inside;
  // The edges it minds.
  bool top = true, right = true, bottom = true, left = true;

  // The rectangle the anchors refer to, in the parent's local space; parentToDevice maps that
  // space to device pixels. Objects are taken as upright (rotation is not accounted for).
  Rect reference(const Rect& pParentRect, const Affine2& pParentToDevice, const Rect& pSafe) const;
  // The own rectangle after bleeding, in its local space (ownToDevice to device pixels).
  Rect bleed(const Rect& pOwnRect, const Affine2& pOwnToDevice, const Rect& pSafe, const Rect& pScreen) const;
};

// Adds a SafeArea that keeps the object inside the safe area, or one that bleeds it past it.
SafeArea* keepInSafeArea(GameObject& pObject);
SafeArea* bleedPastSafeArea(GameObject& pObject);

}  // namespace engine::ui
