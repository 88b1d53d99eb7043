// The main-thread dispatcher (posts from worker threads) and the publish/subscribe bus.
#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;

TEST(Dispatcher, ActionsPostedFromThreadsRunAtTheNextFrameStartOnTheMainThread) {
  Engine e;
  MainThreadDispatcher& d = e.service<MainThreadDispatcher>();
  const std::thread::id mainThread = std::this_thread::get_id();
  constexpr int THREADS = 4;
  constexpr int EACH = 500;
  std::vector<std::vector<int>> seen(THREADS);  // touched only on the main thread
  // Plain variables are enough because the actions all run on one thread; the workers only post
  // them.
  bool allOnMain = true;
  {
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
      // The thread number is copied, since the loop changes it while the workers run. The shared
      // queue pointer is copied as well, so the worker does not go through the dispatcher.
      workers.emplace_back([&, t, queue = d.sharedQueue()] {
        for (int i = 0; i < EACH; ++i) {
          queue->post([&, t, i] {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            seen[t].push_back(i);
          });
        }
      });
    }
    // Joining first makes the count below exact, 4 * 500 = 2000, and keeps the captured locals
    // alive for as long as the workers need them.
    for (auto& w : workers) w.join();
  }
  EXPECT_EQ(d.pending(), static_cast<size_t>(THREADS * EACH));
  e.frame(0.01);
  EXPECT_TRUE(allOnMain);
  for (int t = 0; t < THREADS; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(EACH));
    for (int i = 0; i < EACH; ++i) EXPECT_EQ(seen[t][i], i);  // each thread's order is kept
  }
}

TEST(Dispatcher, ActionsPostedWhileRunningWaitForTheNextFrame) {
  Engine e;
  MainThreadDispatcher& d = e.service<MainThreadDispatcher>();
  std::vector<std::int64_t> frames;
  d.post([&] {
    frames.push_back(e.clock().frameCount);
    d.post([&] { frames.push_back(e.clock().frameCount); });
  });
  e.step(3, 0.01);
  // The first action sees count 0 because it runs before its frame is counted. The one it posts
  // runs a frame later, and the third frame finds nothing to do.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1}));
}

TEST(Dispatcher, AQueueKeptPastTheEngineIsHarmless) {
  std::shared_ptr<ActionQueue> queue;
  {
    Engine e;
    queue = e.service<MainThreadDispatcher>().sharedQueue();
  }
  // The shared pointer keeps the queue alive without the engine. The action is stored but no
  // longer run, hence the size of 1.
  queue->post([] {});
  EXPECT_EQ(queue->size(), 1u);
}

TEST(EventBus, PublishReachesTheTopicsHandlersWithThePayload) {
  EventBus bus;
  std::vector<std::string> got;
  bus.subscribe("reward", [&](const std::any& p) { got.push_back("a" + std::to_string(std::any_cast<int>(p))); });
  bus.subscribe("reward", [&] { got.push_back("b"); });
  bus.subscribe("other", [&] { got.push_back("other"); });
  // The result is the number of handlers called. The payload must be exactly an int, or the
  // any_cast in the first handler would throw.
  EXPECT_EQ(bus.publish("reward", 5), 2);
  EXPECT_EQ(bus.publish("nobody"), 0);
  EXPECT_EQ(got, (std::vector<std::string>{"a5", "b"}));
}

TEST(EventBus, UnsubscribingDuringPublish) {
  EventBus bus;
  std::vector<std::string> got;
  // Declared ahead because the handler captures them by reference and reads them only when it
  // runs, after both have been assigned.
  SubscriptionId self = 0, victim = 0;
  self = bus.subscribe("t", [&] {
    got.push_back("self");
    // The handler goes on using its captures after removing itself, so the bus must keep the
    // function alive until the call returns.
    bus.unsubscribe(self);
    bus.unsubscribe(victim);
    bus.subscribe("t", [&] { got.push_back("late"); });
  });
  victim = bus.subscribe("t", [&] { got.push_back("victim"); });
  bus.subscribe("t", [&] { got.push_back("last"); });
  // Only "self" and "last" count: the victim is removed before its turn, and a handler added
  // during a publish waits for the next one.
  EXPECT_EQ(bus.publish("t"), 2);
  EXPECT_EQ(got, (std::vector<std::string>{"self", "last"}));
  got.clear();
  bus.publish("t");
  EXPECT_EQ(got, (std::vector<std::string>{"last", "late"}));
  EXPECT_FALSE(bus.unsubscribe(self));
  EXPECT_EQ(bus.subscriberCount("t"), 2);
}

}  // namespace
