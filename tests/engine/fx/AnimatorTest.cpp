// The animator: triggers and parameters fire transitions, clips drive properties through
// their setters, play() enters a state at a normalised time, speed scales or freezes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using K = engine::AnimatorCondition::Kind;

namespace {

struct Pose {
  float height = 0.0f;
  float frame = 0.0f;
};

// idle (loops) ⇄ happy via triggers; custom picks its look from an int; eat is entered by play().
std::shared_ptr<AnimatorController> catController(Pose& pose) {
  auto clip = [&pose](const char* name, float length, bool loop, float from, float to) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    AnimationTrack t;
    t.keys = {{0.0f, from}, {length, to}};
    t.apply = [&pose](float v) { pose.height = v; };
    c->tracks.push_back(t);
    AnimationTrack frames;
    frames.stepped = true;
    frames.keys = {{0.0f, 0.0f}, {length / 2, 1.0f}, {length, 2.0f}};
    frames.apply = [&pose](float v) { pose.frame = v; };
    c->tracks.push_back(frames);
    return c;
  };
  auto g = std::make_shared<AnimatorController>();
  g->states = {{"idle", clip("idle", 1.0f, true, 0.0f, 10.0f)},
               {"happy", clip("happy", 0.5f, false, 100.0f, 200.0f)},
               {"custom0", clip("custom0", 1.0f, false, -1.0f, -1.0f)},
               {"custom1", clip("custom1", 1.0f, false, -2.0f, -2.0f)},
               {"CatAnimationEat", clip("eat", 2.0f, false, 0.0f, 20.0f)}};
  g->defaultState = "idle";
  g->ints["customIndex"] = 0;
  g->transitions = {
      {"", "happy", {{K::Trigger, "happy"}}},
      {"", "idle", {{K::Trigger, "idle"}}},
      {"happy", "idle", {}, true, 1.0f},  // back to idle when the clip ends
      {"", "custom0", {{K::Trigger, "Touch"}, {K::Equals, "customIndex", 0}}},
      {"", "custom1", {{K::Trigger, "Touch"}, {K::Equals, "customIndex", 1}}},
  };
  return g;
}

TEST(Animator, ClipsDriveSettersAndLoop) {
  Pose pose;
  Animator a(catController(pose));
  EXPECT_EQ(a.currentState(), "idle");
  a.advance(0.25f);
  EXPECT_NEAR(pose.height, 2.5f, 1e-5f);
  EXPECT_EQ(pose.frame, 0.0f);
  a.advance(0.5f);
  EXPECT_NEAR(pose.height, 7.5f, 1e-5f);
  EXPECT_EQ(pose.frame, 1.0f) << "stepped tracks hold their key";
  a.advance(0.5f);
  EXPECT_NEAR(pose.height, 2.5f, 1e-4f) << "idle loops";
}

TEST(Animator, TriggersFireOnceAndExitTimeReturns) {
  Pose pose;
  Animator a(catController(pose));
  a.setTrigger("happy");
  a.advance(0.1f);
  EXPECT_EQ(a.currentState(), "happy");
  EXPECT_FALSE(a.isTriggerSet("happy")) << "the transition used the trigger";
  EXPECT_NEAR(pose.height, 120.0f, 1e-4f);
  a.advance(0.3f);
  EXPECT_EQ(a.currentState(), "happy");
  a.advance(0.2f);  // clip ends
  a.advance(0.0f);
  EXPECT_EQ(a.currentState(), "idle");

  // A trigger with no transition from here stays set until something uses it.
  a.setTrigger("idle");
  a.advance(0.1f);
  EXPECT_EQ(a.currentState(), "idle");
  EXPECT_TRUE(a.isTriggerSet("idle"));
  a.resetTrigger("idle");
  EXPECT_FALSE(a.isTriggerSet("idle"));
}

TEST(Animator, IntParametersChooseTheTransition) {
  Pose pose;
  Animator a(catController(pose));
  for (int index : {1, 0, 1}) {
    a.setInteger("customIndex", index);
    a.setTrigger("Touch");
    a.advance(0.0f);
    EXPECT_EQ(a.currentState(), index == 0 ? "custom0" : "custom1");
    EXPECT_EQ(pose.height, index == 0 ? -1.0f : -2.0f);
  }
  a.setBool("flag", true);
  EXPECT_TRUE(a.getBool("flag"));
  EXPECT_FALSE(a.getBool("unknown"));
  EXPECT_EQ(a.getInteger("unknown"), 0);
}

TEST(Animator, PlayAtANormalisedTimeWithSpeedZeroFreezesThePose) {
  Pose pose;
  Animator a(catController(pose));
  ASSERT_TRUE(a.play("CatAnimationEat", 0.45f));
  a.setSpeed(0.0f);
  EXPECT_NEAR(pose.height, 9.0f, 1e-4f);
  a.advance(1.0f);
  EXPECT_NEAR(pose.height, 9.0f, 1e-4f);
  EXPECT_NEAR(a.normalizedTime(), 0.45f, 1e-5f);
  a.setSpeed(1.0f);
  a.play("CatAnimationEat", 0.5f);
  a.advance(0.5f);
  EXPECT_NEAR(pose.height, 15.0f, 1e-4f);
  a.advance(5.0f);
  EXPECT_NEAR(pose.height, 20.0f, 1e-4f) << "a clip that does not loop holds its last pose";
  EXPECT_FALSE(a.play("NoSuchState"));
  EXPECT_EQ(a.currentState(), "CatAnimationEat");
}

TEST(Animator, AsAComponentItAdvancesWithTheFrames) {
  Pose pose;
  engine::Engine engine;
  auto* a = engine.scene().createObject("cat")->addComponent<Animator>(catController(pose));
  a->setTrigger("happy");
  engine.step(15, 1.0 / 60.0);
  EXPECT_EQ(a->currentState(), "happy");
  EXPECT_GT(pose.height, 100.0f);
}

}  // namespace
