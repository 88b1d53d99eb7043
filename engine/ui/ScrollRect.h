// A scroll view: drag the content inside a viewport, with inertia after release and either
// elastic edges, hard clamping or no limits; scroll to a normalised position from code.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // The moving child (often with a layout group and a size fitter); its parent is the viewport.
  Ref<GameObject> content;
  // The visible window; this object when null. Give it a RectMask to clip the content.
  Ref<GameObject> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40.0f;  // units per wheel step
  Event<Vec2> onValueChanged;

  // 0 left / bottom, 1 right / top.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float x) { setAxisNormalized(0, x); }
  void setVerticalNormalizedPosition(float y) { setAxisNormalized(1, y); }
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  void onInitializePotentialDrag(PointerEventData& data) override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;
  void onScroll(PointerEventData& data) override;

 protected:
  void lateUpdate() override;
  void onDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  GameObject* viewObject() const;
  // Content and view bounds in the viewport's local space.
  Bounds contentBounds() const;
  Bounds viewBounds() const;
  // How far the content must move (by a delta from where it is) to sit inside the limits.
  Vec2 offsetFor(Vec2 delta) const;
  void setContentPosition(Vec2 p);
  bool localPointer(Vec2 screen, Vec2& local) const;
  void setAxisNormalized(int axis, float value);

  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_, velocity_, previousPosition_;
  bool havePrevious_ = false;
  Vec2 lastNormalized_{-1, -1};
};

// Moves `current` toward `target` like a critically damped spring (state in velocity).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine::ui
