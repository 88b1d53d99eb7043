// Delayed, next-frame and repeated calls: when they run and what cancels them.
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Timers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

constexpr double FRAME_60 = 1.0 / 60.0;

struct Owner : Component {};

struct TimersTest : ::testing::Test {
  Engine e;
  Owner* owner = e.scene().createObject("owner")->addComponent<Owner>();
  std::vector<std::int64_t> calls;  // frame index of each call
  std::function<void()> record() {
    return [this] { calls.push_back(e.clock().frameCount); };
  }
};

TEST_F(TimersTest, DelayedCallRunsOnceWhenTheTimeHasPassed) {
  invokeAfter(owner, 0.5, record());
  e.step(29, FRAME_60);
  EXPECT_TRUE(calls.empty());
  e.step(40, FRAME_60);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{29}));
}

TEST_F(TimersTest, ZeroDelayAndNextFrameRunInTheComingFrame) {
  invokeAfter(owner, 0.0, record());
  invokeNextFrame(owner, record());
  EXPECT_TRUE(calls.empty());
  e.step(3, FRAME_60);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{0, 0}));
}

TEST_F(TimersTest, RepeatedCallsKeepTheirCadence) {
  // Every 0.1 s after a first delay of 0.05 s, on 0.03 s frames: calls at 0.05, 0.15, 0.25, ...
  // each in the first frame at or after its time, never drifting with the frame boundaries.
  invokeRepeating(owner, 0.05, 0.1, record());
  e.step(10, 0.03);  // up to 0.30 s
  EXPECT_EQ(calls, (std::vector<std::int64_t>{1, 4, 8}));
}

TEST_F(TimersTest, RepeatedCallWithoutIntervalRunsEveryFrame) {
  invokeRepeating(owner, 0.0, 0.0, record());
  e.step(4, FRAME_60);
  EXPECT_EQ(calls, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

TEST_F(TimersTest, CancellingAndOwnersEndCalls) {
  RoutineHandle h = invokeRepeating(owner, 0.0, 0.0, record());
  e.step(2, FRAME_60);
  cancelInvoke(h);
  e.step(2, FRAME_60);
  EXPECT_EQ(calls.size(), 2u);

  calls.clear();
  invokeRepeating(owner, 0.0, 0.0, record());
  invokeAfter(&owner->gameObject(), 0.1, record());
  owner->gameObject().destroy();
  e.step(20, FRAME_60);
  EXPECT_TRUE(calls.empty());

  auto plain = std::make_unique<Object>();
  invokeAfter(plain.get(), 0.1, record());
  invokeAfter(nullptr, 0.1, record());
  plain.reset();
  e.step(10, FRAME_60);
  EXPECT_EQ(calls.size(), 1u);  // only the ownerless one
}

TEST_F(TimersTest, CancellingItselfFromTheAction) {
  int n = 0;
  RoutineHandle h;
  h = invokeRepeating(nullptr, 0.0, 0.0, [&] {
    if (++n == 3) cancelInvoke(h);
  });
  e.step(10, FRAME_60);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(e.service<RoutineScheduler>().runningCount(), 0);
}

TEST_F(TimersTest, CancelInvokesEndsEverythingOfAnOwner) {
  invokeAfter(owner, 0.1, record());
  invokeRepeating(owner, 0.0, 0.05, record());
  cancelInvokes(owner);
  e.step(20, FRAME_60);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
