// Tweens on the engine's clock: values at chosen times, chaining, punches and shakes, sequences,
// loops, kill by target and targets that disappear.
#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Drives tweens by stepping an engine by hand and compares the animated values with results worked
// out from duration, ease and delay. Every test gets its own engine, whose TweenManager advances
// the tweens inside the frames. Most tests animate the fixture's float through a getter and a
// setter, others the transform of a scene object. Nothing moves between frames, so a test creates
// its tweens, runs some frames and then looks at values, callbacks and the number of active
// tweens.
constexpr double FRAME_60 = 1.0 / 60.0;

// manager refers into e, so e has to be declared first. The getter and setter capture the fixture
// itself, so each tween made by valueTo reads and writes the same float.
struct TweenTest : ::testing::Test {
  Engine e;
  TweenManager& manager = e.service<TweenManager>();
  float value = 0.0f;
  tween::FloatGetter get = [this] { return value; };
  tween::FloatSetter set = [this](float v) { value = v; };
  Tween valueTo(float end, double duration) { return tween::to(get, set, end, duration); }
  // Frames of 0.1 s: exact multiples keep the expected times readable.
  void run(int frames) { e.step(frames, 0.1); }
};

TEST_F(TweenTest, ValuesAtChosenTimes) {
  struct Case {
    Ease ease;
    double delay;
    int frames;  // of 0.1 s
    float expected;
  };
  // All rows go from 0 to 10 in one second. With a delay of 0.5, five frames only use up the delay
  // and give 0; eight frames leave 0.3 s of movement and give 3. Thirty frames check that the
  // value stays on its end.
  const Case cases[] = {
      {Ease::Linear, 0.0, 5, 5.0f},       {Ease::OutQuad, 0.0, 5, 7.5f},      {Ease::InQuad, 0.0, 5, 2.5f},
      {Ease::InCubic, 0.0, 5, 1.25f},     {Ease::OutCubic, 0.0, 5, 8.75f},    {Ease::InOutQuad, 0.0, 5, 5.0f},
      {Ease::OutBounce, 0.0, 5, 7.65625f}, {Ease::Linear, 0.5, 5, 0.0f},      {Ease::Linear, 0.5, 8, 3.0f},
      {Ease::Linear, 0.0, 10, 10.0f},     {Ease::OutBack, 0.0, 10, 10.0f},    {Ease::Linear, 0.0, 30, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easeName(c.ease)) + " after " + std::to_string(c.frames) + " frames");
    value = 0.0f;
    valueTo(10.0f, 1.0).setEase(c.ease).setDelay(c.delay);
    run(c.frames);
    EXPECT_NEAR(value, c.expected, 1e-4);
    // Rows that stop halfway leave a running tween, which would keep writing value during the next
    // row.
    tween::killAll();
  }
}

TEST_F(TweenTest, EndsExactlyOnItsEndValueWithOneCompletion) {
  int completions = 0;
  int kills = 0;
  Tween t = valueTo(3.7f, 0.25).setEase(Ease::InOutSine).onComplete([&] { ++completions; }).onKill([&] { ++kills; });
  // 7/60 s is about 0.117 s, short of the 0.25 s duration; the 20 frames after it reach 0.45 s and
  // pass the end in mid-run.
  e.step(7, FRAME_60);
  EXPECT_TRUE(t.isActive());
  e.step(20, FRAME_60);
  // Compared exactly: the last write has to be the given end value, not one computed with
  // rounding.
  EXPECT_EQ(value, 3.7f);
  EXPECT_EQ(completions, 1);
  // onKill also runs when a tween ends by itself, once, and the later kill through the old handle
  // must not repeat it.
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(manager.activeCount(), 0);
  t.kill();  // a handle of an ended tween does nothing
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, MadeDuringAFrameItStartsOnTheNext) {
  struct Starter : Component {
    float* v = nullptr;
    bool done = false;
    // Creates its tween inside the first frame and only then. If that frame already counted for
    // it, value would be 0.1 after one frame and 0.6 after six.
    void update() override {
      if (done) return;
      done = true;
      tween::to([this] { return *v; }, [this](float x) { *v = x; }, 1.0f, 1.0).setEase(Ease::Linear);
    }
  };
  e.scene().createObject("s")->addComponent<Starter>()->v = &value;
  run(1);
  EXPECT_EQ(value, 0.0f);
  run(5);
  EXPECT_NEAR(value, 0.5f, 1e-5);
}

TEST_F(TweenTest, ATweenChainedFromACompletionTakesTheRestOfTheFrame) {
  // The second tween gets 0.05 of its 0.25 s in the third frame, so it stands at 1 + 0.2 = 1.2.
  // Starting it a frame later would leave value at 1 and let chained tweens drift.
  valueTo(1.0f, 0.25).setEase(Ease::Linear).onComplete([this] { valueTo(2.0f, 0.25).setEase(Ease::Linear); });
  run(3);  // 0.3 s: the first ended at 0.25, the second has had 0.05 s
  EXPECT_NEAR(value, 1.2f, 1e-5);
  run(2);
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(manager.activeCount(), 0);
}

TEST_F(TweenTest, FromAndRelative) {
  value = 5.0f;
  // from() swaps the ends: the tween jumps to 0 and returns to the 5 it found.
  valueTo(0.0f, 1.0).setEase(Ease::Linear).from();
  EXPECT_EQ(value, 0.0f);  // set at once
  run(5);
  EXPECT_NEAR(value, 2.5f, 1e-5);
  run(5);
  EXPECT_EQ(value, 5.0f);

  valueTo(2.0f, 1.0).setEase(Ease::Linear).setRelative();
  run(10);
  EXPECT_EQ(value, 7.0f);

  // Relative and from together: it starts at 7 - 3 = 4 and comes back to 7.
  valueTo(-3.0f, 1.0).setEase(Ease::Linear).setRelative().from();
  EXPECT_EQ(value, 4.0f);
  run(10);
  EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, PunchSwingsAndSettlesOnItsRestValue) {
  GameObject* o = e.scene().createObject("clue");
  o->transform().localScale = {1.0f, 1.0f};
  tween::punchScale(o, {0.3f, 0.3f}, 0.3, 10, 1.0f);
  float highest = 1.0f;
  float lowest = 1.0f;
  // Thirty frames of 0.01 s cover the whole 0.3 s. The extremes are sampled once a frame and may
  // miss the true peak, hence the tolerance on the highest value.
  for (int i = 0; i < 30; ++i) {
    e.frame(0.01);
    highest = std::max(highest, o->transform().localScale.x);
    lowest = std::min(lowest, o->transform().localScale.x);
  }
  EXPECT_NEAR(highest, 1.3f, 0.02f);  // out by the full punch
  EXPECT_LT(lowest, 0.9f);            // and back past the rest (elasticity 1)
  // Exact equality matters here: a small remainder would add up over repeated punches.
  EXPECT_EQ(o->transform().localScale, Vec2(1.0f, 1.0f));
  EXPECT_FALSE(tween::isTweening(o));

  o->transform().localRotation = 0.0f;
  tween::punchRotation(o, 360.0f, 0.4, 10, 0.0f);  // no elasticity: never swings back past rest
  float min = 0.0f;
  for (int i = 0; i < 40; ++i) {
    e.frame(0.01);
    min = std::min(min, o->transform().localRotation);
  }
  EXPECT_GE(min, 0.0f);
  EXPECT_EQ(o->transform().localRotation, 0.0f);
}

TEST_F(TweenTest, ShakeIsRepeatableFromASeedAndEndsAtRest) {
  GameObject* o = e.scene().createObject("chest");
  auto record = [&](std::uint64_t seed) {
    // The manager's random numbers are shared and each shake uses some, so both the seed and the
    // position are reset before every recording.
    manager.setRandomSeed(seed);
    o->transform().anchoredPosition = {0, 0};
    tween::shakePosition(o, 0.3, Vec2(20.0f, 0.0f), 10, 90.0f);
    std::vector<Vec2> path;
    for (int i = 0; i < 30; ++i) {
      e.frame(0.01);
      path.push_back(o->transform().anchoredPosition);
    }
    return path;
  };
  auto a = record(7);
  auto b = record(7);
  auto c = record(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.back(), Vec2(0, 0));
  // A path that never moves would satisfy the limits below, so real movement is checked
  // separately.
  bool moved = false;
  for (Vec2 p : a) {
    EXPECT_LE(std::abs(p.x), 20.0f + 1e-3f);
    EXPECT_EQ(p.y, 0.0f);  // no strength on y
    moved = moved || std::abs(p.x) > 1.0f;
  }
  EXPECT_TRUE(moved);
}

TEST_F(TweenTest, SequenceOfAppendJoinIntervalAndCallbacks) {
  GameObject* o = e.scene().createObject("bar");
  std::vector<std::string> log;
  Sequence s = tween::sequence();
  // The move and the joined scale start at 0 s, the interval lasts from 1.0 to 1.5 s, the callback
  // sits at 1.5 s and the way back ends at 2.5 s. The inserted callback has an absolute time, so
  // it runs first although it was added last.
  s.append(tween::moveY(o, 10.0f, 1.0).setEase(Ease::Linear))
      .join(tween::scale(o, 2.0f, 0.5).setEase(Ease::Linear))
      .appendInterval(0.5)
      .appendCallback([&] { log.push_back("callback at " + std::to_string(e.clock().frameCount)); })
      .append(tween::moveY(o, 0.0f, 1.0).setEase(Ease::Linear))
      .insertCallback(0.2, [&] { log.push_back("early"); });
  s.onComplete([&] { log.push_back("done"); });
  EXPECT_DOUBLE_EQ(s.fullDuration(), 2.5);
  run(5);
  EXPECT_NEAR(o->transform().anchoredPosition.y, 5.0f, 1e-4);
  EXPECT_EQ(o->transform().localScale, Vec2(2.0f, 2.0f));
  run(7);  // 1.2 s: in the interval
  EXPECT_EQ(o->transform().anchoredPosition.y, 10.0f);
  run(8);  // 2.0 s: halfway back, starting from where the first move ended
  // y was 0 when the chain was built. Had the second move taken its start value then, it would go
  // from 0 to 0 and this check would fail.
  EXPECT_NEAR(o->transform().anchoredPosition.y, 5.0f, 1e-4);
  run(10);
  EXPECT_EQ(o->transform().anchoredPosition.y, 0.0f);
  // 1.5 s is reached in the fifteenth frame, in which frameCount still reads 14.
  EXPECT_EQ(log, (std::vector<std::string>{"early", "callback at 14", "done"}));
  EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    int frames;
    float expected;
  };
  // Each loop takes ten frames. Yoyo runs each second loop backwards, so two loops end at 0 and 25
  // frames of three loops are halfway up again. Incremental adds the distance each time: 15 frames
  // give 10 + 5, and the end is 20.
  const Case cases[] = {
      {LoopType::Restart, 3, 12, 2.0f},     {LoopType::Restart, 3, 30, 10.0f}, {LoopType::Yoyo, 2, 15, 5.0f},
      {LoopType::Yoyo, 2, 20, 0.0f},        {LoopType::Yoyo, 3, 25, 5.0f},     {LoopType::Incremental, 2, 15, 15.0f},
      {LoopType::Incremental, 2, 40, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.loops) + " after " +
                 std::to_string(c.frames));
    value = 0.0f;
    int steps = 0;
    valueTo(10.0f, 1.0).setEase(Ease::Linear).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; });
    run(c.frames);
    EXPECT_NEAR(value, c.expected, 1e-4);
    // One step for each finished loop, capped at the number of loops: 40 frames of two loops still
    // give 2.
    EXPECT_EQ(steps, std::min(c.loops, c.frames / 10));
    tween::killAll();
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteEndsTheLoop) {
  int completions = 0;
  Tween t = valueTo(10.0f, 1.0).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completions; });
  run(115);  // 11.5 s: halfway through the twelfth loop, which runs backwards
  EXPECT_TRUE(t.isActive());
  EXPECT_NEAR(value, 5.0f, 1e-4);
  EXPECT_EQ(t.completedLoops(), 11);
  // Passing true completes the tween first. The current loop runs backwards, so its end is 0 and
  // not 10, and onComplete runs although the loops are endless.
  t.kill(true);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequenceLoops) {
  struct Case {
    LoopType type;
    int frames;
    float expected;
  };
  // Two moves 0 → 10 → 20 of 1 s each, two loops.
  const Case cases[] = {{LoopType::Restart, 25, 5.0f}, {LoopType::Yoyo, 25, 15.0f}, {LoopType::Yoyo, 35, 5.0f},
                        {LoopType::Yoyo, 50, 0.0f}, {LoopType::Restart, 50, 20.0f}};
  // One pass takes 2 s. At 2.5 s a restart is halfway through the first move, at 5, while a yoyo
  // has come back from 20 to 15; at 3.5 s the yoyo is down to 5. After 4 s both rest on their
  // ends, 20 and 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " after " + std::to_string(c.frames));
    value = 0.0f;
    int calls = 0;
    Sequence s = tween::sequence();
    s.append(valueTo(10.0f, 1.0).setEase(Ease::Linear)).appendCallback([&] { ++calls; });
    s.append(valueTo(20.0f, 1.0).setEase(Ease::Linear));
    s.setLoops(2, c.type);
    run(c.frames);
    EXPECT_NEAR(value, c.expected, 1e-4);
    // Only a lower bound: the test leaves open how often the callback runs over both loops.
    EXPECT_GE(calls, 1);
    tween::killAll();
  }
}

TEST_F(TweenTest, KillByTarget) {
  GameObject* a = e.scene().createObject("a");
  GameObject* b = e.scene().createObject("b");
  int completions = 0;
  tween::moveX(a, 100.0f, 1.0).setEase(Ease::Linear).onComplete([&] { ++completions; });
  tween::scale(a, 3.0f, 1.0);
  tween::moveX(b, 100.0f, 1.0).setEase(Ease::Linear);
  run(5);
  // The count covers the move and the scale of a; b's tween has to keep running, which the last
  // check confirms after 11 frames in all.
  EXPECT_EQ(tween::kill(a), 2);
  EXPECT_FALSE(tween::isTweening(a));
  EXPECT_TRUE(tween::isTweening(b));
  float stopped = a->transform().anchoredPosition.x;
  run(2);
  EXPECT_EQ(a->transform().anchoredPosition.x, stopped);
  EXPECT_EQ(completions, 0);

  tween::moveX(a, 50.0f, 1.0).onComplete([&] { ++completions; });
  run(1);
  EXPECT_EQ(tween::kill(a, true), 1);  // jump to the end first
  EXPECT_EQ(a->transform().anchoredPosition.x, 50.0f);
  EXPECT_EQ(completions, 1);
  run(3);
  EXPECT_EQ(b->transform().anchoredPosition.x, 100.0f);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenWithoutTouchingIt) {
  GameObject* o = e.scene().createObject("cat");
  int completions = 0;
  int kills = 0;
  tween::move(o, {100, 100}, 1.0).onComplete([&] { ++completions; }).onKill([&] { ++kills; });
  Sequence s = tween::sequence();
  // A punch nested in a sequence covers the second case: the sequence must not keep driving a
  // child whose target is gone.
  s.append(tween::punchScale(o, {1, 1}, 1.0));
  run(2);
  o->destroy();
  run(20);  // deleted at the end of the first of these frames; a stale setter would write freed memory
  EXPECT_EQ(completions, 0);
  // The move ends as killed, not as completed.
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(manager.activeCount(), 0);

  auto plain = std::make_unique<Object>();
  // The getter and setter know nothing of this object, so setTarget is what ties the tween's life
  // to it.
  Tween t = valueTo(1.0f, 1.0).setTarget(plain.get());
  run(2);
  plain.reset();
  run(1);
  EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, PauseTimeScalesAndUnscaledTime) {
  Tween t = valueTo(10.0f, 1.0).setEase(Ease::Linear);
  run(2);
  t.pause();
  run(3);
  EXPECT_NEAR(value, 2.0f, 1e-4);
  t.play();
  // Two frames at double speed add 4 to the 2 reached before the pause, which gives 6.
  t.setTimeScale(2.0);
  run(2);
  EXPECT_NEAR(value, 6.0f, 1e-4);
  t.kill();

  value = 0.0f;
  float other = 0.0f;
  tween::to(get, set, 10.0f, 1.0).setEase(Ease::Linear).setUnscaled();
  tween::to([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0).setEase(Ease::Linear);
  // With game time stopped, only the unscaled tween advances.
  Time::setTimeScale(0.0);
  run(5);
  EXPECT_NEAR(value, 5.0f, 1e-4);
  EXPECT_EQ(other, 0.0f);
  Time::setTimeScale(1.0);
  manager.setTimeScale(0.5);
  // The manager's own factor halves 0.2 s to 0.1 s, so the scaled tween reaches 1.
  run(2);
  EXPECT_NEAR(other, 1.0f, 1e-4);
}

TEST_F(TweenTest, FadeAndColourThroughSetters) {
  Color c = Color::white();
  tween::fade([&] { return c; }, [&](Color v) { c = v; }, 0.25f, 0.3).setEase(Ease::Linear).setDelay(0.2);
  run(2);
  EXPECT_EQ(c.a, 1.0f);
  run(3);
  EXPECT_EQ(c, Color(1, 1, 1, 0.25f));
  // This tween moves alpha as well: black is opaque, so halfway from 0.25 to 1 it reads 0.625.
  tween::color([&] { return c; }, [&](Color v) { c = v; }, Color::black(), 1.0).setEase(Ease::Linear);
  run(5);
  EXPECT_NEAR(c.r, 0.5f, 1e-4);
  EXPECT_NEAR(c.a, 0.625f, 1e-4);
}

TEST_F(TweenTest, DelayedCallAndWaitingFromARoutine) {
  std::vector<std::string> log;
  tween::delayedCall(0.3, [&] { log.push_back("call"); });
  struct Host : Component {};
  Host* host = e.scene().createObject("host")->addComponent<Host>();
  // The lambda captures nothing and takes its data as arguments. Captures would live in the
  // temporary lambda object, which is gone when the routine resumes, while parameters are copied
  // into the coroutine's frame.
  host->startRoutine([](TweenTest* self, std::vector<std::string>* out) -> Routine {
    co_await tween::waitForEnd(self->valueTo(1.0f, 0.5));
    out->push_back("tween over");
  }(this, &log));
  run(3);
  EXPECT_EQ(log, (std::vector<std::string>{"call"}));
  run(3);
  EXPECT_EQ(log, (std::vector<std::string>{"call", "tween over"}));
}

TEST_F(TweenTest, ASequenceRefusesUsedTweens) {
  Tween t = valueTo(1.0f, 1.0);
  Sequence first = tween::sequence();
  first.append(t);
  Sequence second = tween::sequence();
  second.append(t);  // already in a sequence: refused with a log line
  run(5);
  // The tween still runs as part of the first sequence: 0.75 is an out-quad at half time.
  EXPECT_NEAR(value, 0.75f, 1e-4);
  EXPECT_DOUBLE_EQ(second.fullDuration(), 0.0);
}

TEST_F(TweenTest, SceneUnloadKillsEveryTween) {
  e.registerScene("next", [](Scene&) {});
  // This tween has no target in the scene, so it is the unload itself that must end it.
  valueTo(1.0f, 1.0);
  e.loadScene("next");
  run(1);
  EXPECT_EQ(manager.activeCount(), 0);
}

}  // namespace
