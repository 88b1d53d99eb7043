// Routines: when each kind of wait resumes, nesting, and how owners end them (frames freed).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr double FRAME_60 = 1.0 / 60.0;

// Counts live coroutine frames: one lives in every routine body below.
struct FrameToken {
  explicit FrameToken(int* n) : live(n) { ++*live; }
  ~FrameToken() { --*live; }
  FrameToken(const FrameToken&) = delete;
  FrameToken& operator=(const FrameToken&) = delete;
  int* live;
};

struct Host : Component {
  std::vector<std::string>* log = nullptr;
  void fixedUpdate() override {
    if (log) log->push_back("fixed");
  }
  void update() override {
    if (log) log->push_back("update");
  }
  void lateUpdate() override {
    if (log) log->push_back("late");
  }
};

struct RoutineTest : ::testing::Test {
  Engine e;
  Host* host = e.scene().createObject("host")->addComponent<Host>();
  int live = 0;
  std::int64_t frame() const { return e.clock().frameCount; }
};

Routine waitSeconds(int* live, double s, std::int64_t* resumedAt) {
  FrameToken t(live);
  co_await WaitForSeconds(s);
  *resumedAt = Engine::current().clock().frameCount;
}

TEST_F(RoutineTest, OneSecondAtSixtyFramesResumesOnTheSixtiethFrame) {
  e.frame(FRAME_60);  // host started; the clock is not at zero
  std::int64_t resumed = -1;
  host->startRoutine(waitSeconds(&live, 1.0, &resumed));
  e.step(59, FRAME_60);
  EXPECT_EQ(resumed, -1);
  e.frame(FRAME_60);
  EXPECT_EQ(resumed, frame() - 1);  // resumed in the frame that just ran, the 60th
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  std::int64_t scaled = -1;
  std::int64_t real = -1;
  host->startRoutine(waitSeconds(&live, 0.5, &scaled));
  host->startRoutine([](std::int64_t* out) -> Routine {
    co_await WaitForSecondsRealtime(0.5);
    *out = Engine::current().clock().frameCount;
  }(&real));
  Time::setTimeScale(0.5);
  e.step(29, FRAME_60);
  EXPECT_EQ(real, -1);
  e.frame(FRAME_60);
  EXPECT_EQ(real, 29);  // frame indices count from 0: the 30th frame
  e.step(29, FRAME_60);
  EXPECT_EQ(scaled, -1);
  e.frame(FRAME_60);
  EXPECT_EQ(scaled, 59);
}

TEST_F(RoutineTest, FramePhasesOfEachWait) {
  std::vector<std::string> log;
  host->log = &log;
  e.frame(0.001);
  log.clear();
  host->startRoutine([](std::vector<std::string>* out) -> Routine {
    out->push_back("begun");
    co_await WaitForNextFrame();
    out->push_back("next frame");
    co_await WaitForEndOfFrame();
    out->push_back("end of frame");
    co_await WaitForEndOfFrame();
    out->push_back("end of next frame");
    co_await WaitForFixedUpdate();
    out->push_back("after fixed");
  }(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"begun"}));  // runs at once up to its first wait
  e.frame(0.001);
  e.frame(0.001);
  e.frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"begun", "update", "next frame", "late", "end of frame", "update", "late",
                                           "end of next frame", "fixed", "after fixed", "update", "late"}));
}

TEST_F(RoutineTest, PredicatesAreCheckedFromTheNextFrame) {
  bool flag = true;
  int untilCount = 0;
  int whileCount = 0;
  host->startRoutine([](bool* f, int* n) -> Routine {
    co_await WaitUntil([f] { return *f; });
    ++*n;
  }(&flag, &untilCount));
  host->startRoutine([](bool* f, int* n) -> Routine {
    co_await WaitWhile([f] { return *f; });
    ++*n;
  }(&flag, &whileCount));
  EXPECT_EQ(untilCount, 0);  // true already, but not before the next frame
  e.frame(FRAME_60);
  EXPECT_EQ(untilCount, 1);
  e.step(5, FRAME_60);
  EXPECT_EQ(whileCount, 0);
  flag = false;
  e.frame(FRAME_60);
  EXPECT_EQ(whileCount, 1);
}

Routine child(int* live, std::vector<std::string>* out) {
  FrameToken t(live);
  out->push_back("child begins");
  co_await WaitForNextFrame();
  out->push_back("child after a frame");
  co_await WaitForNextFrame();
  out->push_back("child ends");
}

Routine parent(int* live, std::vector<std::string>* out) {
  FrameToken t(live);
  out->push_back("parent begins");
  co_await child(live, out);
  out->push_back("parent continues");
  co_await WaitForNextFrame();
  out->push_back("parent ends");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  std::vector<std::string> log;
  RoutineHandle h = host->startRoutine(parent(&live, &log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
  EXPECT_EQ(live, 2);
  e.frame(FRAME_60);
  e.frame(FRAME_60);
  // The parent continues in the same pass that ends the child.
  EXPECT_EQ(log.back(), "parent continues");
  EXPECT_EQ(live, 1);
  EXPECT_TRUE(host->isRoutineRunning(h));
  e.frame(FRAME_60);
  EXPECT_EQ(log.back(), "parent ends");
  EXPECT_FALSE(host->isRoutineRunning(h));
  EXPECT_EQ(live, 0);
}

Routine forever(int* live, int* ticks) {
  FrameToken t(live);
  for (;;) {
    co_await WaitForNextFrame();
    ++*ticks;
  }
}

TEST_F(RoutineTest, OwnersEndTheirRoutines) {
  struct Case {
    const char* name;
    void (*end)(Host*);
  };
  const Case cases[] = {
      {"component disabled", [](Host* h) { h->setEnabled(false); }},
      {"object deactivated", [](Host* h) { h->gameObject().setActive(false); }},
      {"parent deactivated", [](Host* h) { h->gameObject().parent()->setActive(false); }},
      {"component destroyed", [](Host* h) { h->destroy(); }},
      {"object destroyed", [](Host* h) { h->gameObject().destroy(); }},
      {"stopAllRoutines", [](Host* h) { h->stopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    Host* h = local.scene().createObject("p")->createChild("h")->addComponent<Host>();
    int frames = 0;
    int ticks = 0;
    std::vector<std::string> sink;
    h->startRoutine(forever(&frames, &ticks));
    h->startRoutine(parent(&frames, &sink));
    local.step(1, FRAME_60);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(frames, 3);  // forever, and parent inside child
    c.end(h);
    local.step(3, FRAME_60);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(local.service<RoutineScheduler>().runningCount(), 0);
  }
}

TEST_F(RoutineTest, StoppingByHandleAndFromInside) {
  int ticks = 0;
  RoutineHandle a = host->startRoutine(forever(&live, &ticks));
  e.frame(FRAME_60);
  host->stopRoutine(a);
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(host->isRoutineRunning(a));
  host->stopRoutine(a);  // a second stop is harmless

  // A routine that deactivates its own object: the frame goes once it has suspended.
  host->startRoutine([](Host* self, int* n) -> Routine {
    FrameToken t(n);
    co_await WaitForNextFrame();
    self->gameObject().setActive(false);
    co_await WaitForNextFrame();
    ADD_FAILURE() << "resumed after its owner was deactivated";
  }(host, &live));
  e.step(3, FRAME_60);
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, RoutinesWithoutOwnerOrWithAPlainObject) {
  RoutineScheduler& s = e.service<RoutineScheduler>();
  int ticks = 0;
  s.start(forever(&live, &ticks));
  auto plain = std::make_unique<Object>();
  s.start(forever(&live, &ticks), plain.get());
  e.frame(FRAME_60);
  EXPECT_EQ(ticks, 2);
  plain.reset();
  e.frame(FRAME_60);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(live, 1);
  EXPECT_EQ(s.runningCount(), 1);
}

TEST_F(RoutineTest, ARoutineThatEndsAtOnceIsNotRunning) {
  RoutineHandle h = host->startRoutine([](int* n) -> Routine {
    FrameToken t(n);
    co_return;
  }(&live));
  EXPECT_TRUE(h);
  EXPECT_FALSE(host->isRoutineRunning(h));
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, AnExceptionEndsTheWholeChainWithALogLine) {
  LogCapture capture;
  RoutineHandle h = host->startRoutine([](int* n) -> Routine {
    FrameToken t(n);
    co_await [](int* m) -> Routine {
      FrameToken inner(m);
      co_await WaitForNextFrame();
      throw std::runtime_error("broken pipe");
    }(n);
    ADD_FAILURE() << "the parent continued after its child failed";
  }(&live));
  e.step(2, FRAME_60);
  EXPECT_TRUE(capture.contains("routine stopped by an exception: broken pipe"));
  EXPECT_FALSE(host->isRoutineRunning(h));
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveComponentIsRefused) {
  LogCapture capture;
  host->gameObject().setActive(false);
  int ticks = 0;
  RoutineHandle h = host->startRoutine(forever(&live, &ticks));
  EXPECT_FALSE(h);
  EXPECT_EQ(live, 0);  // the frame was freed without running
  EXPECT_TRUE(capture.contains("is not active and enabled"));
}

TEST_F(RoutineTest, RoutinesStartedInAwakeEndWhenTheObjectIsDeactivatedInAwake) {
  struct Starter : Component {
    int* live = nullptr;
    int ticks = 0;
    void awake() override {
      startRoutine(forever(live, &ticks));
      gameObject().setActive(false);  // never enabled, so no disable call reaches the scheduler
    }
  };
  static int liveFrames = 0;
  liveFrames = 0;
  struct Counted : Starter {
    Counted() { live = &liveFrames; }
  };
  auto* s = e.scene().createObject("s")->addComponent<Counted>();
  e.step(2, FRAME_60);
  EXPECT_EQ(s->ticks, 0);
  EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, TeardownFreesWaitingFrames) {
  int frames = 0;
  {
    Engine local;
    Host* h = local.scene().createObject("h")->addComponent<Host>();
    int ticks = 0;
    std::vector<std::string> sink;
    h->startRoutine(parent(&frames, &sink));
    local.service<RoutineScheduler>().start(forever(&frames, &ticks));
    local.frame(FRAME_60);
    EXPECT_EQ(frames, 3);
  }
  EXPECT_EQ(frames, 0);
}

Routine quick(int* live, std::vector<std::string>* out, int depth) {
  FrameToken t(live);
  out->push_back("quick " + std::to_string(depth));
  if (depth > 0) co_await quick(live, out, depth - 1);
}

Routine deep(int* live, std::vector<std::string>* out, int depth) {
  FrameToken t(live);
  if (depth > 0) {
    co_await deep(live, out, depth - 1);
  } else {
    co_await WaitForNextFrame();
  }
  out->push_back("deep " + std::to_string(depth));
}

TEST_F(RoutineTest, NestedRoutinesThatEndAtOnceOrSeveralLevelsDown) {
  std::vector<std::string> log;
  host->startRoutine([](int* n, std::vector<std::string>* out) -> Routine {
    FrameToken t(n);
    co_await quick(n, out, 2);  // ends without ever waiting: no frame is lost
    out->push_back("after quick");
    co_await deep(n, out, 3);
    out->push_back("after deep");
  }(&live, &log));
  EXPECT_EQ(log, (std::vector<std::string>{"quick 2", "quick 1", "quick 0", "after quick"}));
  EXPECT_EQ(live, 5);  // the outer routine and four levels of deep
  e.frame(FRAME_60);
  EXPECT_EQ(log, (std::vector<std::string>{"quick 2", "quick 1", "quick 0", "after quick", "deep 0", "deep 1",
                                           "deep 2", "deep 3", "after deep"}));
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, FixedUpdateWaitsResumeOncePerFixedStep) {
  int steps = 0;
  std::vector<double> times;
  host->startRoutine([](int* n, std::vector<double>* at) -> Routine {
    for (;;) {
      co_await WaitForFixedUpdate();
      ++*n;
      at->push_back(Time::time());
    }
  }(&steps, &times));
  e.frame(0.05);  // two fixed steps of 0.02, 0.01 carried over
  EXPECT_EQ(steps, 2);
  e.frame(0.001);  // none fits
  EXPECT_EQ(steps, 2);
  e.frame(0.049);  // 0.06 in hand: three steps
  EXPECT_EQ(steps, 5);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_NEAR(times[4], 0.10, 1e-9);  // inside a fixed step the clock shows the step's time
}

}  // namespace
