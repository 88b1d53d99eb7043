// A small particle emitter component: bursts and a rate over time during a duration
// (looping or once), particles with a lifetime, start colour, size and speed, pulled by
// gravity, capped in number. Particles are plain data in the emitter's local space for
// the renderer to draw.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
  Vec2 position;  // local to the emitter's object
  Vec2 velocity;
  Color color;
  float size = 1.0f;
  float rotation = 0.0f;  // degrees
  float age = 0.0f;
  float lifetime = 1.0f;
  // 0 when born, 1 when it dies.
  float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

struct ParticleSettings {
  float duration = 5.0f;  // one cycle, seconds
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;
  float startLifetimeRandom = 0.0f;  // lifetime drawn in [start, start + random]
  float startSpeed = 100.0f;         // canvas units per second
  float startSpeedRandom = 0.0f;
  float startSize = 10.0f;
  float startSizeRandom = 0.0f;
  Color startColor{1, 1, 1, 1};
  // Colour multiplied in at the end of life, faded linearly from white (no change).
  Color endColor{1, 1, 1, 1};
  Vec2 gravity{0.0f, 0.0f};        // acceleration, canvas units per second squared
  Vec2 direction{0.0f, 1.0f};      // centre of the emission cone
  float spreadDegrees = 360.0f;    // full angle of the cone
  float shapeRadius = 0.0f;        // particles start anywhere in this circle
  float rateOverTime = 10.0f;      // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  std::uint32_t seed = 1;
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() = default;
  explicit ParticleEmitter(ParticleSettings settings) : settings(std::move(settings)) {}

  ParticleSettings settings;

  // Starts a cycle from its beginning (or carries on when already emitting).
  void play();
  // Stops emitting; living particles play out unless `clearParticles`.
  void stop(bool clearParticles = false);
  // Freezes emission and particles until play().
  void pause();
  void clear();
  // Spawns particles at once, outside the cycle (still capped by maxParticles).
  void emit(int count);

  bool isEmitting() const { return emitting_; }
  bool isPaused() const { return paused_; }
  // Emitting, paused, or particles still alive.
  bool isAlive() const { return emitting_ || paused_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Advances emission and particles by dt seconds; the component does this every frame.
  void simulate(float dt);

 protected:
  void awake() override;
  void update() override;
  void onDisable() override;

 private:
  void spawn(int count);
  float random01();

  std::vector<Particle> particles_;
  std::mt19937 random_{1};
  bool seeded_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;
  std::size_t nextBurst_ = 0;
};

}  // namespace engine
