// Scroll view movement: drag, rubber-band edges, inertia and clamping.
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/RectGeometry.h"

#include <cmath>

namespace engine::ui {

// Moves the content object by writing its anchoredPosition, driven by drags, wheel steps,
// spring-back and inertia, with offsetFor supplying the correction at the limits. onBeginDrag
// records a starting point and onDrag places the content relative to it. lateUpdate measures
// velocity while the drag lasts, spends it after release, and then reports a changed normalised
// position whichever route moved the content. Bounds are recomputed from the layout on each use,
// in the view's local space, so size changes need no notification.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

namespace {
// Resistance when the content is pulled past its edge: the further, the harder.
float rubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result keeps the sign of the stretch and approaches viewSize without reaching it: 100
  // units past the edge of a 400-unit view give 400 * (1 - 1 / 1.1375), about 48.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}
float& axisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

GameObject* ScrollRect::viewObject() const {
  GameObject* v = viewport.get();
  return v != nullptr ? v : &gameObject();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
  Rect r = nodeGeometry(*viewObject()).rect;
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
  GameObject* c = content.get();
  // Missing content counts as filling the view exactly, so there is nothing to correct or scroll.
  if (c == nullptr) return viewBounds();
  NodeGeometry v = nodeGeometry(*viewObject());
  NodeGeometry g = nodeGeometry(*c);
  // Content local space to canvas space, then back into the view's local space, so both bounds can
  // be compared directly.
  Affine2 m = v.toCanvas.inverse() * g.toCanvas;
  const Rect& r = g.rect;
  Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}), m.apply({r.x, r.y + r.height}),
                 m.apply({r.x + r.width, r.y + r.height})};
  Bounds b{pts[0], pts[0]};
  for (const Vec2& p : pts) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view behaves as if it filled the view about its pivot.
  Bounds view = viewBounds();
  Vec2 pivot = c->transform().pivot;
  for (int axis = 0; axis < 2; ++axis) {
    // With a view of 300, content of 100 and pivot y 1, diff is 200: min drops by 200 and max
    // stays, so short content rests with its top edge in place instead of being pulled to another
    // edge.
    float diff = axisOf(view.size(), axis) - axisOf(b.size(), axis);
    if (diff > 0) {
      axisOf(b.min, axis) -= diff * axisOf(pivot, axis);
      axisOf(b.max, axis) += diff * (1.0f - axisOf(pivot, axis));
    }
  }
  return b;
}

Vec2 ScrollRect::offsetFor(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds c = contentBounds(), v = viewBounds();
  // Shifting the bounds tests a move before it is made; a zero delta asks about the present
  // position.
  c.min += delta;
  c.max += delta;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    // A gap on the low side: content min at 20 and view min at 0 give an offset of -20. Content
    // bounds are at least as large as the view, so both sides cannot show a gap at once.
    if (axisOf(c.min, axis) > axisOf(v.min, axis)) {
      axisOf(offset, axis) = axisOf(v.min, axis) - axisOf(c.min, axis);
    } else if (axisOf(c.max, axis) < axisOf(v.max, axis)) {
      axisOf(offset, axis) = axisOf(v.max, axis) - axisOf(c.max, axis);
    }
  }
  return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
  GameObject* c = content.get();
  if (c == nullptr) return;
  Vec2& ap = c->transform().anchoredPosition;
  // A locked axis keeps its present value, whatever the caller computed for it.
  if (!horizontal) p.x = ap.x;
  if (!vertical) p.y = ap.y;
  ap = p;
}

bool ScrollRect::localPointer(Vec2 screen, Vec2& local) const { return screenPointToLocal(*viewObject(), screen, local); }

void ScrollRect::onInitializePotentialDrag(PointerEventData&) {
  // Pressing down stops content that is still gliding, even if no drag follows.
  velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || content.get() == nullptr) return;
  // From where the finger went down, so the content keeps under it once the drag starts.
  if (!localPointer(data.pressPosition, pointerStart_)) return;
  contentStart_ = content->transform().anchoredPosition;
  dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& data) {
  if (!dragging_ || !isActiveAndEnabled() || content.get() == nullptr) return;
  Vec2 local;
  if (!localPointer(data.position, local)) return;
  // Computed from the start of the drag, not added up per event, so rounding and edge resistance
  // do not build up.
  Vec2 position = contentStart_ + (local - pointerStart_);
  // offsetFor expects a move relative to where the content is now, not an absolute position.
  Vec2 offset = offsetFor(position - content->transform().anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vec2 view = viewBounds().size();
    // The offset has just put the position at the limit; this gives back part of the stretch. For
    // 100 units past the edge in a 400-unit view, the content shows about 48 past it.
    if (offset.x != 0) position.x -= rubberDelta(offset.x, view.x);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, view.y);
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) {
  // velocity_ is left alone: it is what lateUpdate uses for the glide after release.
  dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& data) {
  if (!isActiveAndEnabled() || content.get() == nullptr) return;
  Vec2 delta = data.scrollDelta;
  delta.y = -delta.y;  // wheel away from the user moves the content down (shows what is above)
  if (vertical && !horizontal) {
    // A view with one free axis takes the stronger wheel component, so a sideways wheel still
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 position = content->transform().anchoredPosition + delta * scrollSensitivity;
  // Only Clamped is limited here. Elastic content may pass its edge and is brought back by
  // lateUpdate.
  if (movementType == MovementType::Clamped) position += offsetFor(position - content->transform().anchoredPosition);
  setContentPosition(position);
  data.used = true;
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = {};
  // Makes the next drag measurement start afresh, so movement made while disabled is not read as
  // speed.
  havePrevious_ = false;
}

void ScrollRect::lateUpdate() {
  GameObject* c = content.get();
  if (c == nullptr) return;
  float dt = static_cast<float>(Time::unscaledDeltaTime());
  Vec2 position = c->transform().anchoredPosition;
  Vec2 offset = offsetFor({});
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    for (int axis = 0; axis < 2; ++axis) {
      // Decided per axis: one axis can spring back while the other still glides.
      if (movementType == MovementType::Elastic && axisOf(offset, axis) != 0) {
        float speed = axisOf(velocity_, axis);
        float target = axisOf(position, axis) + axisOf(offset, axis);
        axisOf(position, axis) = smoothDamp(axisOf(position, axis), target, speed, elasticity, dt);
        // Below one unit per second the spring snaps to its target, so it ends instead of creeping
        // on.
        if (std::fabs(speed) < 1.0f) {
          speed = 0;
          axisOf(position, axis) = target;
        }
        axisOf(velocity_, axis) = speed;
      } else if (inertia) {
        float& v = axisOf(velocity_, axis);
        // The exponent makes the decay independent of frame rate: at 0.135, a speed of 1000 falls
        // to 135 after one second, in one step or in sixty.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1.0f) v = 0;
        axisOf(position, axis) += v * dt;
      } else {
        axisOf(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      position += offsetFor(position - c->transform().anchoredPosition);
    }
    setContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vec2 current = c->transform().anchoredPosition;
    Vec2 v = havePrevious_ ? (current - previousPosition_) / dt : Vec2{};
    // Blends toward the newest measurement, a fifth of the way at dt = 0.02, so one uneven frame
    // just before release does not decide the glide.
    velocity_ = lerp(velocity_, v, std::min(1.0f, dt * 10.0f));
  }
  if (!horizontal) velocity_.x = 0;
  if (!vertical) velocity_.y = 0;
  // Stored after all movement of this frame, so the next difference spans exactly one lateUpdate
  // to the next.
  previousPosition_ = c->transform().anchoredPosition;
  havePrevious_ = true;
  Vec2 n = normalizedPosition();
  // lastNormalized_ starts at (-1, -1), so content at an ordinary position is reported on the
  // first pass even if it has not moved.
  if (n != lastNormalized_) {
    lastNormalized_ = n;
    onValueChanged.invoke(n);
  }
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds c = contentBounds(), v = viewBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = axisOf(c.size(), axis) - axisOf(v.size(), axis);
    float lead = axisOf(v.min, axis) - axisOf(c.min, axis);
    // With nothing hidden the ratio would divide by about zero, so the result is one end or the
    // other.
    if (hidden <= 0.001f) {
      axisOf(out, axis) = lead > 0.001f ? 1.0f : 0.0f;
    } else {
      // Content of 1000 in a view of 400 hides 600; if its min lies 150 below the view's, the
      // result is 0.25. It is not clamped, so stretched content gives values below 0 or above 1.
      axisOf(out, axis) = lead / hidden;
    }
  }
  return out;
}

void ScrollRect::setAxisNormalized(int axis, float value) {
  GameObject* c = content.get();
  if (c == nullptr) return;
  Bounds cb = contentBounds(), v = viewBounds();
  float hidden = axisOf(cb.size(), axis) - axisOf(v.size(), axis);
  // The inverse of normalizedPosition: 0.25 with 600 hidden puts the content's min 150 below the
  // view's.
  float wantedMin = axisOf(v.min, axis) - value * std::max(0.0f, hidden);
  float delta = wantedMin - axisOf(cb.min, axis);
  Vec2& ap = c->transform().anchoredPosition;
  // Written directly, not through setContentPosition, so code can also scroll an axis that is
  // locked for the user. The delta is in the view's units, which fits content whose parent is the
  // viewport.
  axisOf(ap, axis) += delta;
  axisOf(velocity_, axis) = 0;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setAxisNormalized(0, p.x);
  setAxisNormalized(1, p.y);
}

}  // namespace engine::ui
