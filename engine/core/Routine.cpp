// The routine scheduler: ownership of coroutine frames, the wait checks of each frame phase, and
// the component calls that start and stop routines.
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
// Clock sums of many frame durations drift by a few ulps; a wait of exactly 1 s at 60 frames
// per second must still end on the 60th frame.
constexpr double TIME_EPSILON = 1e-7;
}  // namespace

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  logError("routine stopped by an exception: " + what);
  if (state != nullptr) state->failed = true;
}

namespace detail {
void beginWait(RoutineState* state, RoutineWait wait) {
  RoutineScheduler* scheduler = state->scheduler;
  const Clock& c = scheduler->clock();
  switch (wait.kind) {
    case WaitKind::Seconds: wait.until = c.time + wait.until; break;
    case WaitKind::RealSeconds: wait.until = c.unscaledTime + wait.until; break;
    default: break;
  }
  // frameCount is the index of the frame running now, or, between frames, of the coming one.
  // "The next frame" seen from between frames is the coming one.
  if (wait.kind == WaitKind::FixedUpdate) {
    wait.after = scheduler->fixedSteps_;
  } else if (wait.kind == WaitKind::EndOfFrame) {
    // Before the end-of-frame phase it is this frame's end; from within it, the next one's.
    wait.after = scheduler->inEndOfFrame_ ? c.frameCount : c.frameCount - 1;
  } else {
    wait.after = c.inFrame ? c.frameCount : c.frameCount - 1;
  }
  state->wait = std::move(wait);
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  ++depth_;  // frame destructors may call back; the list must stay put
  for (size_t i = 0; i < routines_.size(); ++i) {
    detail::RoutineState& s = *routines_[i];
    s.done = true;
    if (s.root && !s.executing) {
      co::coroutine_handle<> h = std::exchange(s.root, {});
      h.destroy();
    }
  }
}

const Clock& RoutineScheduler::clock() const {
  Engine* e = engine() != nullptr ? engine() : Engine::currentOrNull();
  static const Clock still{};
  return e != nullptr ? e->clock() : still;
}

RoutineHandle RoutineScheduler::start(Routine routine, Object* owner) {
  if (!routine.valid()) return {};
  auto state = std::make_unique<detail::RoutineState>();
  detail::RoutineState& s = *state;
  s.id = nextId_++;
  s.scheduler = this;
  if (owner != nullptr) {
    s.hasOwner = true;
    s.owner = Ref<Object>(owner);
    s.component = dynamic_cast<Component*>(owner);
    if (s.component == nullptr) s.gameObject = dynamic_cast<GameObject*>(owner);
  }
  Routine::Handle h = routine.release();
  h.promise().state = &s;
  s.root = h;
  s.leaf = h;
  routines_.push_back(std::move(state));
  resume(s);
  return RoutineHandle{s.id};
}

void RoutineScheduler::end(detail::RoutineState& s) {
  s.done = true;
  // A routine that stops itself (or is stopped by what it calls) keeps its frame until it
  // reaches its next suspension; destroying a running frame would pull the stack from under it.
  if (s.executing || !s.root) return;
  co::coroutine_handle<> h = std::exchange(s.root, {});
  s.leaf = {};
  s.wait = {};
  h.destroy();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!handle) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    detail::RoutineState& s = *routines_[i];
    if (s.id == handle.id) {
      if (!s.done || s.root) end(s);
      break;
    }
  }
  reap();
}

void RoutineScheduler::stopAll(const Object* owner) {
  if (owner == nullptr) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    detail::RoutineState& s = *routines_[i];
    if (s.hasOwner && !s.done && s.owner.get() == owner) end(s);
  }
  reap();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& s : routines_) {
    if (s->id == handle.id) return !s->done;
  }
  return false;
}

int RoutineScheduler::runningCount() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

bool RoutineScheduler::ownerValid(const detail::RoutineState& s) const {
  if (!s.hasOwner) return true;
  if (s.owner.get() == nullptr) return false;
  if (s.component != nullptr) {
    return !s.component->isDestroyed() && s.component->enabled() && s.component->gameObject().activeInHierarchy();
  }
  if (s.gameObject != nullptr) return !s.gameObject->isDestroyed();
  return true;
}

bool RoutineScheduler::ready(const detail::RoutineState& s, Pass pass) const {
  const RoutineWait& w = s.wait;
  const Clock& c = clock();
  switch (w.kind) {
    case WaitKind::FixedUpdate: return pass == Pass::Fixed && fixedSteps_ > w.after;
    case WaitKind::EndOfFrame: return pass == Pass::EndOfFrame && c.frameCount > w.after;
    default: break;
  }
  if (pass != Pass::Update || c.frameCount <= w.after) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds:
    case WaitKind::AtTime: return c.time + TIME_EPSILON >= w.until;
    case WaitKind::RealSeconds: return c.unscaledTime + TIME_EPSILON >= w.until;
    case WaitKind::Until: return !w.predicate || w.predicate();
    case WaitKind::While: return !w.predicate || !w.predicate();
    default: return false;
  }
}

void RoutineScheduler::resume(detail::RoutineState& s) {
  s.executing = true;
  ++depth_;
  s.wait = {};
  do {
    s.resumeLeaf = false;
    s.leaf.resume();
  } while (s.resumeLeaf && !s.done);
  --depth_;
  s.executing = false;
  if (s.done) end(s);
}

void RoutineScheduler::runPass(Pass pass) {
  // Routines started during the pass have already run to their first wait; they are left for
  // the next pass, which is also what a wait that began in this frame needs.
  // The depth guard keeps the list in place while predicates and routines run.
  ++depth_;
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::RoutineState& s = *routines_[i];
    if (s.done || s.executing) continue;
    if (!ownerValid(s)) {
      end(s);
      continue;
    }
    if (ready(s, pass)) resume(s);
  }
  --depth_;
  reap();
}

void RoutineScheduler::onFixedStep() {
  ++fixedSteps_;
  if (!routines_.empty()) runPass(Pass::Fixed);
}

void RoutineScheduler::onUpdate() {
  if (!routines_.empty()) runPass(Pass::Update);
}

void RoutineScheduler::onEndOfFrame() {
  if (routines_.empty()) return;
  inEndOfFrame_ = true;
  runPass(Pass::EndOfFrame);
  inEndOfFrame_ = false;
}

void RoutineScheduler::onComponentDisabled(Component* component) {
  if (routines_.empty()) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    detail::RoutineState& s = *routines_[i];
    if (!s.done && s.component == component && s.hasOwner) end(s);
  }
  reap();
}

void RoutineScheduler::reap() {
  if (depth_ > 0) return;
  std::erase_if(routines_, [](const auto& s) { return s->done && !s->root; });
}

// ---- Component -------------------------------------------------------------------------

RoutineHandle Component::startRoutine(Routine routine) {
  if (isDestroyed() || !enabled() || !gameObject().activeInHierarchy()) {
    logWarning("startRoutine: " + gameObject().path() + " is not active and enabled; the routine does not run");
    return {};
  }
  return gameObject().scene().engine().service<RoutineScheduler>().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle handle) {
  if (RoutineScheduler* s = gameObject().scene().engine().system<RoutineScheduler>()) s->stop(handle);
}

void Component::stopAllRoutines() {
  if (RoutineScheduler* s = gameObject().scene().engine().system<RoutineScheduler>()) s->stopAll(this);
}

bool Component::isRoutineRunning(RoutineHandle handle) const {
  RoutineScheduler* s = gameObject().scene().engine().system<RoutineScheduler>();
  return s != nullptr && s->isRunning(handle);
}

}  // namespace engine
