// The dispatcher's queue: one mutex, swapped out whole so actions run without the lock held.
#include "engine/core/Dispatcher.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

void ActionQueue::post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

std::vector<std::function<void()>> ActionQueue::take() {
  std::vector<std::function<void()>> out;
  std::lock_guard lock(mutex_);
  out.swap(actions_);
  return out;
}

size_t ActionQueue::size() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

void MainThreadDispatcher::runPending() {
  for (auto& action : queue_->take()) {
    try {
      action();
    } catch (const std::exception& e) {
      logError(std::string("dispatched action failed: ") + e.what());
    }
  }
}

}  // namespace engine
