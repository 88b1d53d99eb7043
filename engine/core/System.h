// Engine systems (routines, tweens, interface, audio, physics...) hook into the phases of a frame.
#pragma once

#include "engine/core/AppEvents.h"

namespace engine {

class Component;
class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // The engine this system was added to (null before addSystem and after removeSystem).
  Engine* engine() const { return engine_; }

  // Lower runs first within every phase.
  virtual int order() const { return 0; }

  virtual void onFrameStart() {}    // before the fixed steps: input, main-thread work from workers
  virtual void onFixedStep() {}     // after the components' fixed steps, once per step
  virtual void onUpdate() {}        // after the components' frame calls (routines resume here)
  virtual void onLateUpdate() {}    // after the components' late calls (tweens advance here)
  virtual void onLayout() {}        // after destroyed objects are gone: layout rebuilds
  virtual void onRender() {}        // build the frame's draw list
  virtual void onEndOfFrame() {}    // after drawing

  // A component stopped being active and enabled, or is being destroyed.
  virtual void onComponentDisabled(Component*) {}
  virtual void onSceneUnload() {}
  // The application quits, goes to the background, comes back... (before the components hear it).
  virtual void onApplicationEvent(AppEvent) {}

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
};

}  // namespace engine
