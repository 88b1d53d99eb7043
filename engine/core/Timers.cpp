// Delayed and repeated calls as small routines on the current engine's scheduler.
#include "engine/core/Timers.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

#include <cmath>

namespace engine {
namespace {

Routine afterScaled(double seconds, std::function<void()> action) {
  co_await WaitForSeconds(seconds);
  action();
}

Routine afterReal(double seconds, std::function<void()> action) {
  co_await WaitForSecondsRealtime(seconds);
  action();
}

Routine nextFrame(std::function<void()> action) {
  co_await WaitForNextFrame();
  action();
}

Routine repeating(double delay, double interval, TimeMode mode, std::function<void()> action) {
  const Clock& clock = Engine::current().clock();
  auto now = [&] { return mode == TimeMode::Scaled ? clock.time : clock.unscaledTime; };
  double next = now() + delay;
  for (;;) {
    if (mode == TimeMode::Scaled) {
      co_await WaitUntilTime(next);
    } else {
      co_await WaitForSecondsRealtime(next - now());
    }
    action();
    if (interval <= 0.0) {
      next = now();
      continue;
    }
    next += interval;
    // After a long stall, skip the missed calls instead of firing one per frame to catch up.
    if (next <= now()) next = now() + interval;
  }
}

RoutineHandle launch(Object* owner, Routine routine) {
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) {
    logError("invoke: no engine is running");
    return {};
  }
  if (auto* c = dynamic_cast<Component*>(owner)) {
    if (c->isDestroyed() || !c->enabled() || !c->gameObject().activeInHierarchy()) {
      logWarning("invoke: " + c->gameObject().path() + " is not active and enabled; the call is dropped");
      return {};
    }
  }
  return engine->service<RoutineScheduler>().start(std::move(routine), owner);
}

double safeSeconds(double s) { return std::isfinite(s) ? std::max(0.0, s) : 0.0; }

}  // namespace

RoutineHandle invokeAfter(Object* owner, double seconds, std::function<void()> action, TimeMode mode) {
  if (!action) return {};
  seconds = safeSeconds(seconds);
  return launch(owner, mode == TimeMode::Scaled ? afterScaled(seconds, std::move(action))
                                                : afterReal(seconds, std::move(action)));
}

RoutineHandle invokeNextFrame(Object* owner, std::function<void()> action) {
  if (!action) return {};
  return launch(owner, nextFrame(std::move(action)));
}

RoutineHandle invokeRepeating(Object* owner, double delay, double interval, std::function<void()> action,
                              TimeMode mode) {
  if (!action) return {};
  return launch(owner, repeating(safeSeconds(delay), std::isfinite(interval) ? interval : 0.0, mode, std::move(action)));
}

void cancelInvoke(RoutineHandle handle) {
  if (Engine* e = Engine::currentOrNull()) {
    if (auto* s = e->system<RoutineScheduler>()) s->stop(handle);
  }
}

void cancelInvokes(const Object* owner) {
  if (Engine* e = Engine::currentOrNull()) {
    if (auto* s = e->system<RoutineScheduler>()) s->stopAll(owner);
  }
}

}  // namespace engine
