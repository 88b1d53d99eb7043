// Base of all behaviour attached to a scene object. The engine calls, in this order:
// awake (first time the object is active) → onEnable → start (before the first update) →
// fixedUpdate / update / lateUpdate while active and enabled → onDisable → onDestroy.
#pragma once

#include "engine/core/AppEvents.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine {

class GameObject;
class Scene;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  RectTransform& transform() const;

  bool enabled() const { return enabledSelf_; }
  void setEnabled(bool enabled);
  // True between onEnable and onDisable.
  bool isActiveAndEnabled() const { return live_; }
  bool isDestroyed() const { return destroyed_; }

  // Removes this component at the end of the frame.
  void destroy();

  // Routines owned by this component: run at once up to their first wait, then resumed once per
  // frame; they end when the component is disabled, its object deactivated, or it is destroyed.
  // Starting one while not active and enabled logs a warning and returns an empty handle.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  bool isRoutineRunning(RoutineHandle handle) const;

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The application quits, goes to the background, comes back... (active and enabled components).
  virtual void onApplicationEvent(AppEvent /*event*/) {}

 private:
  friend class GameObject;
  friend class Scene;

  void activate();
  void deactivate();

  GameObject* gameObject_ = nullptr;
  bool enabledSelf_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  bool pendingStart_ = false;
  std::int32_t updateIndex_ = -1;
};

}  // namespace engine
