// Transition checks, clip time keeping and property application of the animator.
#include "engine/fx/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

float AnimationTrack::evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  auto prev = next - 1;
  if (stepped) return prev->value;
  float span = next->time - prev->time;
  float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
  return prev->value + (next->value - prev->value) * f;
}

const AnimatorState* AnimatorController::find(std::string_view name) const {
  for (const auto& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  triggers_.clear();
  state_ = nullptr;
  current_.clear();
  time_ = 0.0f;
  if (!controller_) return;
  bools_ = controller_->bools;
  ints_ = controller_->ints;
  if (const AnimatorState* s = controller_->find(controller_->defaultState)) {
    enter(*s, 0.0f);
  } else if (!controller_->states.empty()) {
    enter(controller_->states.front(), 0.0f);
  }
}

void Animator::setTrigger(std::string_view name) {
  if (!isTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) {
  std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::isTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::setBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end()) {
    bools_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

bool Animator::getBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::setInteger(std::string_view name, int value) {
  auto it = ints_.find(name);
  if (it == ints_.end()) {
    ints_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

int Animator::getInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it != ints_.end() ? it->second : 0;
}

bool Animator::play(std::string_view name, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->find(name) : nullptr;
  if (s == nullptr) {
    logWarning("animator: no state named " + std::string(name));
    return false;
  }
  enter(*s, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
  applyPose();
  return true;
}

float Animator::normalizedTime() const {
  if (state_ == nullptr || !state_->clip || state_->clip->length <= 0.0f) return 0.0f;
  return time_ / state_->clip->length;
}

void Animator::enter(const AnimatorState& state, float normalizedTime) {
  state_ = &state;
  current_ = state.name;
  float length = state.clip ? state.clip->length : 0.0f;
  time_ = normalizedTime * length;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    using K = AnimatorCondition::Kind;
    bool ok = false;
    switch (c.kind) {
      case K::Trigger: ok = isTriggerSet(c.parameter); break;
      case K::IsTrue: ok = getBool(c.parameter); break;
      case K::IsFalse: ok = !getBool(c.parameter); break;
      case K::Equals: ok = getInteger(c.parameter) == c.value; break;
      case K::NotEquals: ok = getInteger(c.parameter) != c.value; break;
      case K::Greater: ok = getInteger(c.parameter) > c.value; break;
      case K::Less: ok = getInteger(c.parameter) < c.value; break;
    }
    if (!ok) return false;
  }
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  // Without conditions or exit time a transition would fire every frame.
  return !t.conditions.empty() || t.hasExitTime;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    if (c.kind == AnimatorCondition::Kind::Trigger) resetTrigger(c.parameter);
  }
}

void Animator::advance(float dt) {
  if (!controller_ || state_ == nullptr) return;
  // At most one transition per frame, the first that holds, as listed.
  for (const auto& t : controller_->transitions) {
    bool fromHere = t.from.empty() ? (t.canTransitionToSelf || t.to != current_) : t.from == current_;
    if (!fromHere || !conditionsHold(t)) continue;
    const AnimatorState* target = controller_->find(t.to);
    if (target == nullptr) continue;
    consumeTriggers(t);
    enter(*target, 0.0f);
    break;
  }
  if (std::isfinite(dt)) time_ += dt * speed_ * state_->speed;
  if (time_ < 0.0f) time_ = 0.0f;
  applyPose();
}

void Animator::applyPose() {
  if (state_ == nullptr || !state_->clip) return;
  const AnimationClip& clip = *state_->clip;
  float t = time_;
  if (clip.length > 0.0f) t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
  for (const auto& track : clip.tracks) {
    if (track.apply) track.apply(track.evaluate(t));
  }
}

void Animator::update() { advance(static_cast<float>(Time::deltaTime())); }

}  // namespace engine
