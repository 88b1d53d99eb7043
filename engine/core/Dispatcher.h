// Hands work from other threads to the main thread: any thread posts an action, the engine runs
// the queued actions at the start of the next frame. Reached as Engine::service<MainThreadDispatcher>().
#pragma once

#include "engine/core/System.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// The queue itself; workers may keep it (through sharedQueue) even past the dispatcher's end,
// and then their posts are simply never run.
class ActionQueue {
 public:
  void post(std::function<void()> action);
  // Takes everything queued so far.
  std::vector<std::function<void()>> take();
  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> actions_;
};

class MainThreadDispatcher final : public EngineSystem {
 public:
  MainThreadDispatcher() : queue_(std::make_shared<ActionQueue>()) {}

  int order() const override { return -100; }  // before input and everything else of the frame

  // Safe from any thread.
  void post(std::function<void()> action) { queue_->post(std::move(action)); }
  std::shared_ptr<ActionQueue> sharedQueue() const { return queue_; }
  size_t pending() const { return queue_->size(); }

  // Runs what was queued before this call; actions posted while running wait for the next frame.
  void runPending();
  void onFrameStart() override { runPending(); }

 private:
  std::shared_ptr<ActionQueue> queue_;
};

}  // namespace engine
