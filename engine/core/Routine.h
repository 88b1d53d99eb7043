// Routines: C++20 coroutines started by a component (or any object) and resumed by the engine once
// per frame. A routine waits by awaiting one of the Wait* values below or another Routine.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;

// Names a started routine; an empty handle names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  Seconds,       // scaled clock reaches `until`
  RealSeconds,   // unscaled clock reaches `until`
  AtTime,        // like Seconds, but `until` is already absolute
  EndOfFrame,
  FixedUpdate,
  Until,         // predicate true
  While,         // predicate false
};

// What the innermost routine of a chain waits for.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  std::int64_t after = 0;  // frame (or fixed step) in which the wait began
  std::function<bool()> predicate;
};

namespace detail {

// One started chain: the outer routine, the nested one running now, and its owner.
struct RoutineState {
  std::uint64_t id = 0;
  RoutineScheduler* scheduler = nullptr;
  co::coroutine_handle<> root;
  co::coroutine_handle<> leaf;
  RoutineWait wait;
  Ref<Object> owner;
  Component* component = nullptr;    // set when the owner is a component
  GameObject* gameObject = nullptr;  // set when the owner is a scene object
  bool hasOwner = false;
  bool executing = false;
  bool resumeLeaf = false;  // the leaf just ended; its parent is to go on
  bool done = false;
  bool failed = false;
};

void beginWait(RoutineState* state, RoutineWait wait);

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  struct promise_type {
    detail::RoutineState* state = nullptr;
    Handle continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // Nothing runs until the scheduler (or an awaiting routine) resumes it.
    co::suspend_always initial_suspend() noexcept { return {}; }
    // No symmetric transfer (the web target lacks guaranteed tail calls): a routine that ends
    // hands the chain back to its parent, and whoever resumed it (the scheduler, or the parent's
    // own await) continues the parent.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle h) noexcept {
        promise_type& p = h.promise();
        if (p.state == nullptr) return;
        if (p.continuation && !p.state->failed) {
          p.state->leaf = p.continuation;
          p.state->resumeLeaf = true;
        } else {
          p.state->done = true;
        }
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one, which continues when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent) {
    promise_type& child = handle_.promise();
    detail::RoutineState* state = parent.promise().state;
    child.state = state;
    child.continuation = parent;
    state->leaf = handle_;
    state->wait = {};
    handle_.resume();
    if (!handle_.done() || state->failed || state->done) return true;
    // It ended without waiting: the parent goes straight on.
    state->leaf = parent;
    state->resumeLeaf = false;
    return false;
  }
  void await_resume() noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle release() { return std::exchange(handle_, {}); }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

namespace detail {
inline RoutineWait makeWait(WaitKind kind, double value = 0.0, std::function<bool()> predicate = {}) {
  RoutineWait w;
  w.kind = kind;
  w.until = value;
  w.predicate = std::move(predicate);
  return w;
}
// Shared suspension step of the wait values.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { beginWait(h.promise().state, std::move(wait)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine pass.
struct WaitForNextFrame : detail::WaitAwaiter {
  WaitForNextFrame() : WaitAwaiter{detail::makeWait(WaitKind::NextFrame)} {}
};
// Resumes once this many seconds of scaled time have passed (never in the same frame).
struct WaitForSeconds : detail::WaitAwaiter {
  explicit WaitForSeconds(double seconds) : WaitAwaiter{detail::makeWait(WaitKind::Seconds, seconds)} {}
};
// Like WaitForSeconds on the real (unscaled) clock.
struct WaitForSecondsRealtime : detail::WaitAwaiter {
  explicit WaitForSecondsRealtime(double seconds) : WaitAwaiter{detail::makeWait(WaitKind::RealSeconds, seconds)} {}
};
// Resumes when the scaled clock reaches an absolute time (drift-free repetition).
struct WaitUntilTime : detail::WaitAwaiter {
  explicit WaitUntilTime(double time) : WaitAwaiter{detail::makeWait(WaitKind::AtTime, time)} {}
};
// Resumes after this frame has been drawn.
struct WaitForEndOfFrame : detail::WaitAwaiter {
  WaitForEndOfFrame() : WaitAwaiter{detail::makeWait(WaitKind::EndOfFrame)} {}
};
// Resumes after the next fixed step's component calls.
struct WaitForFixedUpdate : detail::WaitAwaiter {
  WaitForFixedUpdate() : WaitAwaiter{detail::makeWait(WaitKind::FixedUpdate)} {}
};
// Checked once per frame from the next frame on.
struct WaitUntil : detail::WaitAwaiter {
  explicit WaitUntil(std::function<bool()> predicate)
      : WaitAwaiter{detail::makeWait(WaitKind::Until, 0.0, std::move(predicate))} {}
};
struct WaitWhile : detail::WaitAwaiter {
  explicit WaitWhile(std::function<bool()> predicate)
      : WaitAwaiter{detail::makeWait(WaitKind::While, 0.0, std::move(predicate))} {}
};

}  // namespace engine
