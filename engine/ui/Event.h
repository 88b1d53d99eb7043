// A list of listeners that controls call (a button's onClick, a toggle's onValueChanged).
// Listeners may add or remove listeners while the event runs; changes apply to the next call.
// Persistent listeners (set with the scene, such as a control's click sound) are kept by
// removeAllListeners, which code uses to rebind a control's action.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = std::uint32_t;

  Handle addListener(Listener fn) {
    Handle h = ++lastHandle_;
    listeners_.push_back({h, std::move(fn), false});
    return h;
  }
  Handle addPersistentListener(Listener fn) {
    Handle h = ++lastHandle_;
    listeners_.push_back({h, std::move(fn), true});
    return h;
  }
  void removeListener(Handle h) {
    std::erase_if(listeners_, [h](const Entry& e) { return e.handle == h; });
  }
  void removeAllListeners() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.persistent; });
  }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void invoke(Args... args) const {
    std::vector<Entry> copy = listeners_;
    for (const Entry& e : copy) {
      if (e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    Handle handle;
    Listener fn;
    bool persistent;
  };
  std::vector<Entry> listeners_;
  Handle lastHandle_ = 0;
};

}  // namespace engine::ui
