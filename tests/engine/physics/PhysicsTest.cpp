// 2D physics on the fixed step: falling bodies follow gravity, velocities and forces move
// them, and a fish hanging from a hinge under a dragged anchor swings and follows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

using engine::BodyType;
using engine::Engine;
using engine::ForceMode;
using engine::HingeJoint2D;
using engine::PhysicsWorld;
using engine::Rigidbody2D;
using engine::RigidbodySettings;
using engine::Vec2;

namespace {

constexpr double FIXED = 0.02;

Rigidbody2D* makeBody(Engine& e, const char* name, Vec2 at, RigidbodySettings s = {}) {
  auto* o = e.scene().createObject(name);
  o->transform().anchoredPosition = at;
  o->transform().sizeDelta = {40.0f, 20.0f};
  return o->addComponent<Rigidbody2D>(s);
}

TEST(Physics, ABodyFallsUnderGravityOnTheFixedStep) {
  Engine e;
  Rigidbody2D* body = makeBody(e, "fish", {0.0f, 0.0f});
  e.step(50, FIXED);  // one second, one fixed step per frame
  // Free fall: y = -g t² / 2 = -490.5 px; the integrator lands within a few pixels.
  EXPECT_NEAR(body->position().y, -490.5f, 12.0f);
  EXPECT_NEAR(body->velocity().y, -981.0f, 1.0f);
  EXPECT_EQ(body->transform().anchoredPosition, body->position()) << "the object follows its body";
}

TEST(Physics, VelocityForcesAndImpulsesMoveBodies) {
  Engine e;
  PhysicsWorld::current().setGravity({0.0f, 0.0f});
  RigidbodySettings s;
  s.mass = 2.0f;
  Rigidbody2D* body = makeBody(e, "b", {0.0f, 0.0f}, s);
  EXPECT_NEAR(body->mass(), 2.0f, 1e-4f);
  body->setVelocity({100.0f, 0.0f});
  e.step(50, FIXED);
  EXPECT_NEAR(body->position().x, 100.0f, 0.5f);

  body->setVelocity({0.0f, 0.0f});
  body->addForce({0.0f, 200.0f}, ForceMode::Impulse);  // Δv = J / m
  EXPECT_NEAR(body->velocity().y, 100.0f, 1e-3f);

  body->setVelocity({0.0f, 0.0f});
  body->addForce({0.0f, 1000.0f});  // a force acts over one step: Δv = F dt / m
  e.step(1, FIXED);
  EXPECT_NEAR(body->velocity().y, 1000.0f * FIXED / 2.0f, 1e-2f);
}

TEST(Physics, MovingTheObjectTeleportsItsBody) {
  Engine e;
  Rigidbody2D* body = makeBody(e, "b", {0.0f, 0.0f});
  body->setGravityScale(0.0f);
  e.step(1, FIXED);
  body->transform().anchoredPosition = {300.0f, 50.0f};
  e.step(1, FIXED);
  EXPECT_NEAR(body->position().x, 300.0f, 1e-3f);
  EXPECT_NEAR(body->position().y, 50.0f, 1e-3f);
}

struct HangingFish {
  Rigidbody2D* anchor;
  HingeJoint2D* hinge;
  Rigidbody2D* fish;
};

// A kinematic anchor (the finger) with the fish pinned 60 px above its centre.
HangingFish hangFish(Engine& e) {
  RigidbodySettings k;
  k.type = BodyType::Kinematic;
  k.shape = engine::ColliderShape::None;
  HangingFish h;
  h.anchor = makeBody(e, "finger", {0.0f, 0.0f}, k);
  h.hinge = h.anchor->gameObject().addComponent<HingeJoint2D>();
  RigidbodySettings f;
  f.angularDamping = 1.0f;
  f.linearDamping = 0.5f;
  h.fish = makeBody(e, "fish", {0.0f, -60.0f}, f);
  h.hinge->setConnectedBody(h.fish);
  h.hinge->setConnectedAnchor({0.0f, 60.0f});
  return h;
}

TEST(Physics, AFishHangsFromTheHingeAndFollowsTheDraggedAnchor) {
  Engine e;
  HangingFish h = hangFish(e);
  ASSERT_TRUE(h.hinge->isConnected());
  e.step(100, FIXED);
  EXPECT_NEAR(h.fish->position().x, 0.0f, 1.0f);
  EXPECT_NEAR(h.fish->position().y, -60.0f, 2.0f) << "it hangs still below the pin";

  // Drag the finger sideways over half a second, then hold it.
  for (int i = 1; i <= 25; ++i) {
    h.anchor->transform().anchoredPosition = {8.0f * static_cast<float>(i), 0.0f};
    e.step(1, FIXED);
  }
  EXPECT_NEAR(h.anchor->position().x, 200.0f, 0.5f);
  EXPECT_LT(h.fish->position().x, 200.0f) << "the fish lags behind while dragged";
  // It swings for a while (a lively fish) and comes to rest under the finger.
  e.step(1500, FIXED);
  EXPECT_NEAR(h.fish->position().x, 200.0f, 3.0f);
  EXPECT_NEAR(h.fish->position().y, -60.0f, 3.0f);
}

TEST(Physics, ATapSwingsTheFishAndItSettlesBack) {
  Engine e;
  HangingFish h = hangFish(e);
  e.step(50, FIXED);
  h.fish->addForce({300.0f, 0.0f}, ForceMode::Impulse);
  float widest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    e.step(1, FIXED);
    widest = std::max(widest, std::abs(h.fish->position().x));
  }
  EXPECT_GT(widest, 20.0f) << "the tap swings the fish";
  e.step(750, FIXED);
  EXPECT_NEAR(h.fish->position().x, 0.0f, 3.0f);
  // Distance to the pin stays the arm's length throughout.
  Vec2 arm = h.fish->position() - h.anchor->position();
  EXPECT_NEAR(arm.length(), 60.0f, 2.0f);
}

TEST(Physics, ReleasingOrDestroyingEndsTheHingeSafely) {
  Engine e;
  HangingFish h = hangFish(e);
  e.step(10, FIXED);
  h.hinge->setEnabled(false);
  EXPECT_FALSE(h.hinge->isConnected());
  float before = h.fish->position().y;
  e.step(25, FIXED);
  EXPECT_LT(h.fish->position().y, before - 50.0f) << "released, the fish falls";
  h.hinge->setEnabled(true);
  EXPECT_TRUE(h.hinge->isConnected());
  h.fish->gameObject().destroy();
  e.step(2, FIXED);
  EXPECT_FALSE(h.hinge->isConnected());
  EXPECT_EQ(h.hinge->connectedBody(), nullptr);
  h.hinge->setConnectedBody(nullptr);
  e.step(2, FIXED);
}

}  // namespace
