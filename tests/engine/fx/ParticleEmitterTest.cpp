// The particle emitter: bursts, rate, duration and looping, lifetime, gravity, the cap,
// and play / stop / pause / clear, driven by the engine's frames.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEmitter.h"

using engine::ParticleEmitter;
using engine::ParticleSettings;

namespace {

ParticleSettings quiet() {
  ParticleSettings s;
  s.rateOverTime = 0.0f;
  s.playOnAwake = false;
  s.startSpeed = 0.0f;
  return s;
}

TEST(ParticleEmitter, BurstsFireOncePerCycleAndLoop) {
  ParticleSettings s = quiet();
  s.duration = 1.0f;
  s.looping = true;
  s.startLifetime = 10.0f;
  s.bursts = {{0.0f, 5}, {0.5f, 3}};
  ParticleEmitter e(s);
  e.play();
  EXPECT_EQ(e.particleCount(), 5) << "a burst at time 0 fires on play";
  e.simulate(0.4f);
  EXPECT_EQ(e.particleCount(), 5);
  e.simulate(0.2f);
  EXPECT_EQ(e.particleCount(), 8);
  e.simulate(0.5f);  // wraps into the second cycle: its time-0 burst fires
  EXPECT_EQ(e.particleCount(), 13);
  // One long step crosses a whole cycle and still fires each burst once.
  e.simulate(1.0f);
  EXPECT_EQ(e.particleCount(), 21);
  EXPECT_TRUE(e.isEmitting());
}

TEST(ParticleEmitter, RateOverTimeWithoutLoopingEndsAfterTheDuration) {
  ParticleSettings s = quiet();
  s.rateOverTime = 10.0f;
  s.duration = 1.0f;
  s.looping = false;
  s.startLifetime = 0.5f;
  ParticleEmitter e(s);
  e.play();
  for (int i = 0; i < 5; ++i) e.simulate(0.1f);
  EXPECT_EQ(e.particleCount(), 5);
  for (int i = 0; i < 5; ++i) e.simulate(0.1f);
  EXPECT_FALSE(e.isEmitting());
  // Ten were emitted in all; those older than their lifetime are gone.
  EXPECT_EQ(e.particleCount(), 5);
  e.simulate(0.6f);
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isAlive());
}

TEST(ParticleEmitter, GravitySpeedAndColourShapeEveryParticle) {
  ParticleSettings s = quiet();
  s.startSpeed = 50.0f;
  s.direction = {1.0f, 0.0f};
  s.spreadDegrees = 0.0f;
  s.gravity = {0.0f, -100.0f};
  s.startLifetime = 2.0f;
  s.startColor = {1.0f, 0.5f, 0.5f, 1.0f};
  s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  ParticleEmitter e(s);
  e.emit(1);
  e.simulate(1.0f);
  ASSERT_EQ(e.particleCount(), 1);
  const auto& p = e.particles()[0];
  EXPECT_NEAR(p.velocity.x, 50.0f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -100.0f, 1e-4f);
  EXPECT_NEAR(p.position.x, 50.0f, 1e-3f);
  EXPECT_NEAR(p.position.y, -100.0f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f) << "half way through its life, half faded";
  EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
}

TEST(ParticleEmitter, TheCapHoldsAndControlsBehave) {
  ParticleSettings s = quiet();
  s.maxParticles = 20;
  s.rateOverTime = 1000.0f;
  s.startLifetime = 5.0f;
  ParticleEmitter e(s);
  e.play();
  e.simulate(1.0f);
  EXPECT_EQ(e.particleCount(), 20);
  e.emit(5);
  EXPECT_EQ(e.particleCount(), 20);

  e.pause();
  e.simulate(10.0f);
  EXPECT_EQ(e.particleCount(), 20) << "a paused emitter freezes its particles";
  e.play();
  EXPECT_TRUE(e.isEmitting());
  e.stop();
  EXPECT_FALSE(e.isEmitting());
  EXPECT_EQ(e.particleCount(), 20) << "stopping lets living particles play out";
  e.clear();
  EXPECT_EQ(e.particleCount(), 0);
  e.play();
  e.simulate(0.001f);
  e.stop(true);
  EXPECT_EQ(e.particleCount(), 0);
}

TEST(ParticleEmitter, AsAComponentItPlaysOnAwakeAndClearsWhenHidden) {
  engine::Engine engine;
  ParticleSettings s;
  s.rateOverTime = 60.0f;
  s.startLifetime = 10.0f;
  auto* object = engine.scene().createObject("zzz");
  auto* e = object->addComponent<ParticleEmitter>(s);
  engine.step(30, 1.0 / 60.0);
  EXPECT_NEAR(e->particleCount(), 30, 1);
  object->setActive(false);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->isEmitting());
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
  ParticleSettings s = quiet();
  s.startSpeed = 10.0f;
  s.startSpeedRandom = 90.0f;
  s.shapeRadius = 5.0f;
  s.seed = 42;
  ParticleEmitter a(s), b(s);
  a.emit(10);
  b.emit(10);
  a.simulate(0.5f);
  b.simulate(0.5f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
}

}  // namespace
