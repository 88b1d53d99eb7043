// Box2D glue: unit conversion, body and joint life cycles tied to components, and the
// transform synchronisation around each fixed step.
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Keeps component transforms, in pixels and degrees, and Box2D bodies, in metres and radians, in
// agreement around each step. PhysicsWorld holds raw pointers to the components; bodies enter its
// list in createBody and leave it in destroyBody, while hinges enter on their first active rebuild
// and leave in onDestroy. A step first lets each listed body take in its object's transform, then
// runs Box2D, then copies dynamic results back. Hinges are not updated in place: a changed setting
// destroys the joint and makes a new one from the two current bodies.
constexpr float DEG = 180.0f / std::numbers::pi_v<float>;

}  // namespace

// Box2D destroys a body's joints with the body; the component must forget its pointer.
struct PhysicsWorld::Listener final : b2DestructionListener {
  PhysicsWorld* owner = nullptr;
  void SayGoodbye(b2Joint* joint) override {
    for (HingeJoint2D* h : owner->joints_) {
      if (h->joint_ == joint) h->joint_ = nullptr;
    }
  }
  // Components keep no fixture pointers, so there is nothing to clear here.
  void SayGoodbye(b2Fixture*) override {}
};

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), listener_(std::make_unique<Listener>()) {
  // The negated test also catches NaN. It has to run before the next line, because toMeters
  // divides by this value; the default gravity of -981 px/s² becomes -9.81 m/s² at 100 pixels per
  // metre.
  if (!(settings_.pixelsPerMeter > 0.0f)) settings_.pixelsPerMeter = 100.0f;
  world_ = std::make_unique<b2World>(b2Vec2(toMeters(settings_.gravity.x), toMeters(settings_.gravity.y)));
  listener_->owner = this;
  world_->SetDestructionListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the world (the scene is torn down later): cut them loose.
  for (HingeJoint2D* h : joints_) {
    // With both pointers null, a later onDestroy finds no world and returns without touching the
    // freed one.
    h->joint_ = nullptr;
    h->world_ = nullptr;
  }
  for (Rigidbody2D* b : bodies_) {
    b->body_ = nullptr;
    b->world_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::current() { return Engine::current().service<PhysicsWorld>(); }

void PhysicsWorld::setGravity(Vec2 gravity) {
  settings_.gravity = gravity;
  world_->SetGravity(b2Vec2(toMeters(gravity.x), toMeters(gravity.y)));
}

void PhysicsWorld::add(Rigidbody2D* body) { bodies_.push_back(body); }
void PhysicsWorld::remove(Rigidbody2D* body) { std::erase(bodies_, body); }
void PhysicsWorld::add(HingeJoint2D* joint) { joints_.push_back(joint); }
void PhysicsWorld::remove(HingeJoint2D* joint) { std::erase(joints_, joint); }

void PhysicsWorld::step(float dt) {
  // Rejects zero, negative and NaN steps; pullFromTransform divides by dt.
  if (!(dt > 0.0f)) return;
  for (Rigidbody2D* b : bodies_) b->pullFromTransform(dt);
  world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  for (Rigidbody2D* b : bodies_) b->pushToTransform();
}

void PhysicsWorld::onFixedStep() { step(static_cast<float>(Time::fixedDeltaTime())); }

void PhysicsWorld::onSceneUnload() {
  // Joints go first, while both of their bodies still exist. The bodies are walked through a copy
  // because destroyBody erases each one from bodies_ during the loop.
  for (HingeJoint2D* h : std::vector<HingeJoint2D*>(joints_)) h->destroyJoint();
  for (Rigidbody2D* b : std::vector<Rigidbody2D*>(bodies_)) b->destroyBody();
}

void Rigidbody2D::awake() {
  world_ = &PhysicsWorld::current();
  createBody();
}

void Rigidbody2D::createBody() {
  // Makes the call harmless when a body already exists, and does nothing until awake has set
  // world_.
  if (world_ == nullptr || body_ != nullptr) return;
  const RectTransform& t = transform();
  b2BodyDef def;
  def.type = settings_.type == BodyType::Static      ? b2_staticBody
             : settings_.type == BodyType::Kinematic ? b2_kinematicBody
                                                     : b2_dynamicBody;
  def.position = b2Vec2(world_->toMeters(t.anchoredPosition.x), world_->toMeters(t.anchoredPosition.y));
  def.angle = t.localRotation / DEG;
  def.gravityScale = settings_.gravityScale;
  def.linearDamping = settings_.linearDamping;
  def.angularDamping = settings_.angularDamping;
  def.fixedRotation = settings_.fixedRotation;
  def.enabled = false;  // onEnable turns it on
  body_ = world_->world().CreateBody(&def);
  Vec2 size = settings_.size;
  // One non-positive side discards the whole configured size, not just that side.
  if (size.x <= 0.0f || size.y <= 0.0f) size = t.sizeDelta;
  // Sizes are made positive and at least one pixel, so the shape never collapses to zero area.
  size = {std::max(1.0f, std::abs(size.x)), std::max(1.0f, std::abs(size.y))};
  b2FixtureDef fixture;
  b2PolygonShape box;
  b2CircleShape circle;
  float area = 0.0f;
  if (settings_.shape == ColliderShape::Circle) {
    // The diameter is the width alone; size.y plays no part for a circle.
    circle.m_radius = world_->toMeters(size.x * 0.5f);
    fixture.shape = &circle;
    area = std::numbers::pi_v<float> * circle.m_radius * circle.m_radius;
  } else {
    // SetAsBox takes half extents: 200 x 100 px at 100 pixels per metre gives 1 x 0.5 m, while the
    // area below uses the full 2 x 1 m.
    box.SetAsBox(world_->toMeters(size.x * 0.5f), world_->toMeters(size.y * 0.5f));
    fixture.shape = &box;
    area = world_->toMeters(size.x) * world_->toMeters(size.y);
  }
  // Box2D derives mass as density times area, so the wanted mass is divided by the area: 1 kg over
  // 2 m² gives a density of 0.5. The floor keeps a zero or negative mass setting from producing a
  // massless dynamic body.
  fixture.density = area > 0.0f ? std::max(0.0001f, settings_.mass) / area : 1.0f;
  fixture.friction = 0.3f;
  // Shapes give the body its mass; without a collider it stays a point of the given mass.
  if (settings_.shape == ColliderShape::None) fixture.isSensor = true;
  // Box2D clones the shape, so the local box and circle may go out of scope afterwards.
  body_->CreateFixture(&fixture);
  lastWritten_ = t.anchoredPosition;
  lastRotation_ = t.localRotation;
  world_->add(this);
}

void Rigidbody2D::destroyBody() {
  if (world_ == nullptr || body_ == nullptr) return;
  world_->remove(this);
  // Any joint still attached dies with the body, and the listener clears the matching hinge's
  // pointer.
  world_->world().DestroyBody(body_);
  body_ = nullptr;
}

void Rigidbody2D::onEnable() {
  // The body can be gone after a scene unload, which leaves world_ set so that it can be made
  // again here.
  if (body_ == nullptr) createBody();
  if (body_ != nullptr) {
    // The object may have moved while disabled.
    const RectTransform& t = transform();
    body_->SetTransform(b2Vec2(world_->toMeters(t.anchoredPosition.x), world_->toMeters(t.anchoredPosition.y)),
                        t.localRotation / DEG);
    lastWritten_ = t.anchoredPosition;
    lastRotation_ = t.localRotation;
    body_->SetEnabled(true);
  }
}

void Rigidbody2D::onDisable() {
  if (body_ != nullptr) body_->SetEnabled(false);
}

void Rigidbody2D::onDestroy() { destroyBody(); }

void Rigidbody2D::pullFromTransform(float dt) {
  if (body_ == nullptr || !body_->IsEnabled()) return;
  const RectTransform& t = transform();
  b2Vec2 target(world_->toMeters(t.anchoredPosition.x), world_->toMeters(t.anchoredPosition.y));
  float angle = t.localRotation / DEG;
  if (settings_.type == BodyType::Kinematic) {
    // Driven by its object (a dragged anchor): reach the object in this step by velocity,
    // so that joined bodies feel the motion instead of a jump.
    b2Vec2 delta = target - body_->GetPosition();
    // Moving 50 px in a 0.02 s step is 0.5 m / 0.02 s = 25 m/s. An object that stays put gives
    // zero, which stops the body.
    body_->SetLinearVelocity(b2Vec2(delta.x / dt, delta.y / dt));
    body_->SetAngularVelocity((angle - body_->GetAngle()) / dt);
  } else if (settings_.type == BodyType::Static) {
    body_->SetTransform(target, angle);
  } else if (t.anchoredPosition != lastWritten_ || t.localRotation != lastRotation_) {
    body_->SetTransform(target, angle);  // moved by someone else: teleport, keep velocity
  }
}

void Rigidbody2D::pushToTransform() {
  if (body_ == nullptr || !body_->IsEnabled()) return;
  RectTransform& t = transform();
  if (settings_.type == BodyType::Dynamic) {
    b2Vec2 p = body_->GetPosition();
    t.anchoredPosition = {world_->toPixels(p.x), world_->toPixels(p.y)};
    t.localRotation = body_->GetAngle() * DEG;
  }
  // Recorded for every type, so a body switched to dynamic later does not take old movement for a
  // teleport.
  lastWritten_ = t.anchoredPosition;
  lastRotation_ = t.localRotation;
}

void Rigidbody2D::setType(BodyType type) {
  settings_.type = type;
  if (body_ != nullptr) {
    body_->SetType(type == BodyType::Static ? b2_staticBody : type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody);
  }
}

void Rigidbody2D::setGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (body_ != nullptr) body_->SetGravityScale(scale);
}

Vec2 Rigidbody2D::position() const {
  if (body_ == nullptr) return transform().anchoredPosition;
  b2Vec2 p = body_->GetPosition();
  return {world_->toPixels(p.x), world_->toPixels(p.y)};
}

void Rigidbody2D::setPosition(Vec2 position) {
  transform().anchoredPosition = position;
  // Remembering the new value keeps the next pullFromTransform from teleporting the body again.
  lastWritten_ = position;
  if (body_ != nullptr) body_->SetTransform(b2Vec2(world_->toMeters(position.x), world_->toMeters(position.y)), body_->GetAngle());
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * DEG : transform().localRotation; }

void Rigidbody2D::setRotation(float degrees) {
  transform().localRotation = degrees;
  lastRotation_ = degrees;
  if (body_ != nullptr) body_->SetTransform(body_->GetPosition(), degrees / DEG);
}

Vec2 Rigidbody2D::velocity() const {
  if (body_ == nullptr) return {};
  b2Vec2 v = body_->GetLinearVelocity();
  return {world_->toPixels(v.x), world_->toPixels(v.y)};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
  if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(world_->toMeters(velocity.x), world_->toMeters(velocity.y)));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * DEG : 0.0f; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond / DEG);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
  // A NaN or infinite force would spread into the body's velocity and position.
  if (body_ == nullptr || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
  b2Vec2 f(world_->toMeters(force.x), world_->toMeters(force.y));
  if (mode == ForceMode::Impulse) {
    body_->ApplyLinearImpulseToCenter(f, true);
  } else {
    body_->ApplyForceToCenter(f, true);
  }
}

// Box2D reports 0 for static and kinematic bodies; the configured mass is returned only while
// there is no body.
float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : settings_.mass; }

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  rebuild();
}

void HingeJoint2D::setAnchor(Vec2 anchor) {
  anchor_ = anchor;
  rebuild();
}

void HingeJoint2D::setConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  rebuild();
}

void HingeJoint2D::setLimits(bool enabled, float lowerDegrees, float upperDegrees) {
  limits_ = enabled;
  // Limits may come in either order: 30 and -30 are stored as -30 to 30.
  lower_ = std::min(lowerDegrees, upperDegrees);
  upper_ = std::max(lowerDegrees, upperDegrees);
  rebuild();
}

float HingeJoint2D::jointAngle() const {
  if (joint_ == nullptr) return 0.0f;
  // The cast holds because rebuild, the only place that sets a non-null joint_, creates revolute
  // joints.
  return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * DEG;
}

void HingeJoint2D::onEnable() { rebuild(); }
void HingeJoint2D::onDisable() { destroyJoint(); }
void HingeJoint2D::onDestroy() {
  destroyJoint();
  if (world_ != nullptr) world_->remove(this);
  world_ = nullptr;
}

void HingeJoint2D::destroyJoint() {
  if (joint_ != nullptr && world_ != nullptr) world_->world().DestroyJoint(joint_);
  joint_ = nullptr;
}

void HingeJoint2D::rebuild() {
  destroyJoint();
  if (!isActiveAndEnabled()) return;
  // A null world_ also means not yet registered, so repeated rebuilds add this hinge to the list
  // once.
  if (world_ == nullptr) {
    world_ = &PhysicsWorld::current();
    world_->add(this);
  }
  auto* own = gameObject().getComponent<Rigidbody2D>();
  Rigidbody2D* other = connected_.get();
  if (own == nullptr || own->body() == nullptr) {
    logWarning("hinge joint on " + gameObject().name() + " needs a rigid body on the same object");
    return;
  }
  if (other == nullptr || other->body() == nullptr || other == own) return;
  b2RevoluteJointDef def;
  def.bodyA = own->body();
  def.bodyB = other->body();
  def.localAnchorA = b2Vec2(world_->toMeters(anchor_.x), world_->toMeters(anchor_.y));
  def.localAnchorB = b2Vec2(world_->toMeters(connectedAnchor_.x), world_->toMeters(connectedAnchor_.y));
  // Makes the pose at creation the zero angle: with A at 10° and B at 40° the reference is 30°,
  // and turning B to 55° reads as 15°. Limits count from this zero, and each rebuild sets it anew.
  def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
  def.enableLimit = limits_;
  def.lowerAngle = lower_ / DEG;
  def.upperAngle = upper_ / DEG;
  def.collideConnected = false;
  joint_ = world_->world().CreateJoint(&def);
}

}  // namespace engine
