// A state-machine animator component: named states play clips, transitions fire on
// triggers, bool and int parameters or the end of a clip, and clips animate properties
// through setter callbacks (a position, a scale, a sprite index...). There is no blending:
// a transition switches at once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// One animated property: keys (time in seconds, value) evaluated linearly, or as steps for
// discrete properties such as a sprite index.
struct AnimationTrack {
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
  };
  std::vector<Key> keys;
  std::function<void(float)> apply;
  bool stepped = false;

  float evaluate(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
};

struct AnimatorCondition {
  enum class Kind { Trigger, IsTrue, IsFalse, Equals, NotEquals, Greater, Less };
  Kind kind = Kind::Trigger;
  std::string parameter;
  int value = 0;
};

struct AnimatorTransition {
  std::string from;  // a state name, or "" for any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // When set, the transition also waits until the state reached this normalised time.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // A transition from any state may lead back into the state it left.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that shows nothing new
  float speed = 1.0f;
};

// The graph, shared by every animator that uses it.
struct AnimatorController {
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;
  std::map<std::string, bool, std::less<>> bools;  // declared parameters with defaults
  std::map<std::string, int, std::less<>> ints;

  const AnimatorState* find(std::string_view name) const;
};

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

  // Resets parameters and enters the default state.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // A trigger stays set until a transition uses it (or resetTrigger).
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;

  // Enters a state at a normalised time (0 start, 1 end); false for an unknown state.
  bool play(std::string_view state, float normalizedTime = 0.0f);
  // Playback speed multiplier for every state; 0 freezes the current pose.
  void setSpeed(float speed) { speed_ = speed; }
  float speed() const { return speed_; }

  const std::string& currentState() const { return current_; }
  float normalizedTime() const;
  bool isInState(std::string_view name) const { return current_ == name; }

  // Evaluates transitions, advances the clip by dt seconds and applies it.
  void advance(float dt);

 protected:
  void update() override;

 private:
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  void enter(const AnimatorState& state, float normalizedTime);
  void applyPose();

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::vector<std::string> triggers_;
  std::string current_;
  const AnimatorState* state_ = nullptr;
  float time_ = 0.0f;  // seconds into the state's clip (not wrapped)
  float speed_ = 1.0f;
};

}  // namespace engine
