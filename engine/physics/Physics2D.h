// A thin 2D physics layer over Box2D: one world per engine stepped on the fixed step, rigid
// bodies tied to their object's transform, and hinge joints. Every value is in canvas units
// (positions in pixels, velocities in pixels per second, angles in degrees); the world
// converts with pixelsPerMeter so that Box2D works at its preferred scale. A body follows
// its object's anchoredPosition, so bodies belong under parents without rotation or scale.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

class b2World;
class b2Body;
class b2Joint;

namespace engine {

class Rigidbody2D;
class HingeJoint2D;

struct PhysicsSettings {
  float pixelsPerMeter = 100.0f;
  Vec2 gravity{0.0f, -981.0f};  // pixels per second squared (y points up)
  int velocityIterations = 8;
  int positionIterations = 3;
};

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld() : PhysicsWorld(PhysicsSettings{}) {}
  explicit PhysicsWorld(PhysicsSettings settings);
  ~PhysicsWorld() override;

  // The running engine's world, created on first use.
  static PhysicsWorld& current();

  const PhysicsSettings& settings() const { return settings_; }
  void setGravity(Vec2 gravity);

  // Moves kinematic and static bodies to their objects, steps, writes dynamic bodies back.
  void step(float dt);
  void onFixedStep() override;
  void onSceneUnload() override;

  b2World& world() { return *world_; }
  float toMeters(float pixels) const { return pixels / settings_.pixelsPerMeter; }
  float toPixels(float meters) const { return meters * settings_.pixelsPerMeter; }

 private:
  friend class Rigidbody2D;
  friend class HingeJoint2D;
  struct Listener;
  void add(Rigidbody2D* body);
  void remove(Rigidbody2D* body);
  void add(HingeJoint2D* joint);
  void remove(HingeJoint2D* joint);

  PhysicsSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<HingeJoint2D*> joints_;
};

enum class BodyType { Static, Kinematic, Dynamic };
enum class ColliderShape { None, Box, Circle };
enum class ForceMode { Force, Impulse };

struct RigidbodySettings {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f;  // kilograms
  float gravityScale = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  ColliderShape shape = ColliderShape::Box;
  Vec2 size{0.0f, 0.0f};  // box size or circle diameter in pixels; zero: the object's size
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodySettings settings) : settings_(settings) {}

  const RigidbodySettings& settings() const { return settings_; }
  BodyType type() const { return settings_.type; }
  void setType(BodyType type);
  void setGravityScale(float scale);

  Vec2 position() const;  // pixels, in the object's parent space
  void setPosition(Vec2 position);  // teleports; moves the object too
  float rotation() const;  // degrees
  void setRotation(float degrees);
  Vec2 velocity() const;  // pixels per second
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  // A force (kg·px/s², acts over the next step) or an impulse (kg·px/s, changes velocity now)
  // at the centre of mass.
  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
  float mass() const;

  b2Body* body() const { return body_; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  void createBody();
  void destroyBody();
  void pullFromTransform(float dt);
  void pushToTransform();

  RigidbodySettings settings_;
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  Vec2 lastWritten_;
  float lastRotation_ = 0.0f;
};

// Pins a point of this object's body to a point of another body, letting both turn about it.
// Enabling the component makes the joint, disabling removes it.
class HingeJoint2D : public Component {
 public:
  // Null detaches.
  void setConnectedBody(Rigidbody2D* body);
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  // The pin on this body and on the connected one, in pixels from each body's origin.
  void setAnchor(Vec2 anchor);
  void setConnectedAnchor(Vec2 anchor);
  Vec2 anchor() const { return anchor_; }
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  // Angle limits in degrees (relative angle of the connected body).
  void setLimits(bool enabled, float lowerDegrees = 0.0f, float upperDegrees = 0.0f);
  bool isConnected() const { return joint_ != nullptr; }
  // Current relative angle in degrees.
  float jointAngle() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  void rebuild();
  void destroyJoint();

  PhysicsWorld* world_ = nullptr;
  Ref<Rigidbody2D> connected_;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool limits_ = false;
  float lower_ = 0.0f;
  float upper_ = 0.0f;
  b2Joint* joint_ = nullptr;
};

}  // namespace engine
