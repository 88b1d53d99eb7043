// Emission cycle, particle integration and removal of dead particles.
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"

namespace engine {

void ParticleEmitter::awake() {
  if (settings.playOnAwake) play();
}

void ParticleEmitter::update() {
  simulate(static_cast<float>(settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

void ParticleEmitter::onDisable() {
  // A hidden effect does not keep its particles for when it shows again.
  emitting_ = false;
  paused_ = false;
  particles_.clear();
}

void ParticleEmitter::play() {
  if (!seeded_) {
    random_.seed(settings.seed);
    seeded_ = true;
  }
  if (paused_) {
    paused_ = false;
    emitting_ = true;
    return;
  }
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0f;
  nextBurst_ = 0;
  std::sort(settings.bursts.begin(), settings.bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  // Bursts at time 0 fire on play, not a frame later.
  simulate(0.0f);
}

void ParticleEmitter::stop(bool clearParticles) {
  emitting_ = false;
  paused_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleEmitter::pause() {
  if (!emitting_ && particles_.empty()) return;
  emitting_ = false;
  paused_ = true;
}

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::emit(int count) {
  if (!seeded_) {
    random_.seed(settings.seed);
    seeded_ = true;
  }
  spawn(count);
}

float ParticleEmitter::random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

void ParticleEmitter::spawn(int count) {
  const int room = std::max(0, settings.maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  const float baseAngle = std::atan2(settings.direction.y, settings.direction.x);
  const float spread = settings.spreadDegrees * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count; ++i) {
    Particle p;
    float angle = baseAngle + (random01() - 0.5f) * spread;
    float speed = settings.startSpeed + settings.startSpeedRandom * random01();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    if (settings.shapeRadius > 0.0f) {
      float r = settings.shapeRadius * std::sqrt(random01());
      float a = 2.0f * std::numbers::pi_v<float> * random01();
      p.position = {std::cos(a) * r, std::sin(a) * r};
    }
    p.lifetime = std::max(0.001f, settings.startLifetime + settings.startLifetimeRandom * random01());
    p.size = settings.startSize + settings.startSizeRandom * random01();
    p.color = settings.startColor;
    particles_.push_back(p);
  }
}

void ParticleEmitter::simulate(float dt) {
  if (paused_ || !std::isfinite(dt) || dt < 0.0f) return;
  // Age and move what exists first, so that particles born in this step start at rest.
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
    float t = std::min(1.0f, p.normalizedAge());
    Color fade = lerp(Color{1, 1, 1, 1}, settings.endColor, t);
    p.color = settings.startColor * fade;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  float remaining = dt;
  // Walk the cycle, wrapping when looping, so that long steps still fire every burst once.
  do {
    const float cycleLeft = std::max(0.0f, settings.duration - cycleTime_);
    const float step = std::min(remaining, cycleLeft);
    const float end = cycleTime_ + step;
    while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= end) {
      spawn(settings.bursts[nextBurst_].count);
      ++nextBurst_;
    }
    rateCarry_ += settings.rateOverTime * step;
    // A little slack so that rate × step sums like 10 × 0.1 do not lose a particle to rounding.
    int due = static_cast<int>(rateCarry_ + 1e-4f);
    rateCarry_ -= static_cast<float>(due);
    spawn(due);
    cycleTime_ = end;
    remaining -= step;
    if (cycleTime_ >= settings.duration) {
      if (!settings.looping) {
        emitting_ = false;
        return;
      }
      cycleTime_ = 0.0f;
      nextBurst_ = 0;
      if (settings.duration <= 0.0f) return;
    }
  } while (remaining > 0.0f);
}

}  // namespace engine
