// Tweens: values animated over time by an easing curve, with delays, loops, sequences and
// callbacks, advanced by the engine after the components' late calls. Handles are shared and stay
// safe to use after the tween has ended (they then do nothing).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/System.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class TweenManager;

enum class LoopType {
  Restart,      // every loop runs from the start value again
  Yoyo,         // every other loop runs backwards
  Incremental,  // every loop continues from where the last one ended
};

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Settings; they take effect when given before the tween starts.
  Tween& setDelay(double seconds);
  Tween& setEase(Ease ease, double overshoot = DEFAULT_OVERSHOOT, double period = 0.0);
  // Number of loops, -1 for endless (inside a sequence, endless counts as one).
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the value at the start.
  Tween& setRelative(bool relative = true);
  // Runs from the given end value back to the current one; the end value is set at once (as an
  // offset from the current value when relative was set before).
  Tween& from();
  // Names the tween for kill / pause / play by target. A target that is deleted ends the tween
  // quietly (no completion). Shortcuts on scene objects set their object as target.
  Tween& setTarget(const Object* target);
  Tween& setId(std::uint64_t targetId);
  // Follows real time instead of the scaled clock.
  Tween& setUnscaled(bool unscaled = true);
  Tween& setTimeScale(double scale);

  Tween& onStart(std::function<void()> callback);
  Tween& onUpdate(std::function<void()> callback);
  Tween& onStepComplete(std::function<void()> callback);  // end of every loop
  Tween& onComplete(std::function<void()> callback);
  Tween& onKill(std::function<void()> callback);

  // Ends the tween, first jumping to its end (with its callbacks) when complete is true.
  void kill(bool complete = false);
  // Jumps to the end; an endless tween ends its current loop.
  void complete();
  void pause();
  void play();
  void togglePause();
  // Moves to a time (delay included) of the tween, applying its value and callbacks.
  void goTo(double seconds);

  // Not yet ended (killed or completed).
  bool isActive() const;
  bool isPlaying() const;
  bool isComplete() const;
  // Delay plus all loops; a very large number for endless ones.
  double fullDuration() const;
  double elapsed() const;
  int completedLoops() const;
  explicit operator bool() const { return isActive(); }

  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

// Tweens and callbacks placed on one timeline. Add to it in the frame it is made; it runs from
// the next frame on, like any tween.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  // After everything added so far.
  Sequence& append(Tween tween);
  // At the same start as the item added last.
  Sequence& join(Tween tween);
  Sequence& insert(double time, Tween tween);
  Sequence& appendInterval(double seconds);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& insertCallback(double time, std::function<void()> callback);

 private:
  detail::SequenceCore* sequence() const;
};

class TweenManager final : public EngineSystem {
 public:
  TweenManager();
  ~TweenManager() override;

  void onLateUpdate() override;
  void onSceneUnload() override { killAll(false); }

  // One pass over the running tweens with the given frame durations.
  void advance(double scaledSeconds, double unscaledSeconds);

  // By target: the object's instanceId, or any id given with setId. Return how many matched.
  int kill(std::uint64_t targetId, bool complete = false);
  int kill(const Object* target, bool complete = false);
  int killAll(bool complete = false);
  int pause(std::uint64_t targetId);
  int play(std::uint64_t targetId);
  bool isTweening(std::uint64_t targetId) const;
  int activeCount() const;

  void setTimeScale(double scale);
  double timeScale() const { return timeScale_; }

  // Shakes draw their directions from this generator; the same seed gives the same shakes.
  void setRandomSeed(std::uint64_t seed);
  double random01();

  // Used by the tween constructors.
  void add(const std::shared_ptr<detail::TweenCore>& tween);
  void retire(detail::TweenCore& tween);

 private:
  void compact();

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  double timeScale_ = 1.0;
  double creationHeadStart_ = -1.0;
  std::uint64_t random_;
  int depth_ = 0;
  bool needsCompact_ = false;
};

// The current engine's tween manager.
TweenManager& tweens();

namespace tween {

using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
using Vec2Getter = std::function<Vec2()>;
using Vec2Setter = std::function<void(Vec2)>;
using ColorGetter = std::function<Color()>;
using ColorSetter = std::function<void(Color)>;

// Any value reached through a getter and a setter.
Tween to(FloatGetter get, FloatSetter set, float end, double duration);
Tween to(Vec2Getter get, Vec2Setter set, Vec2 end, double duration);
Tween to(ColorGetter get, ColorSetter set, Color end, double duration);
// Colour and alpha of something that has one (an image, a text...).
Tween color(ColorGetter get, ColorSetter set, Color end, double duration);
Tween fade(ColorGetter get, ColorSetter set, float alpha, double duration);

// A push away from the rest value that swings back and settles on it: `vibrato` swings per
// second, `elasticity` 0..1 how far the back swings go.
Tween punch(FloatGetter get, FloatSetter set, float punch, double duration, int vibrato = 10, float elasticity = 1.0f);
Tween punch(Vec2Getter get, Vec2Setter set, Vec2 punch, double duration, int vibrato = 10, float elasticity = 1.0f);
// Random jolts around the rest value, ending on it: `randomness` in degrees (0..180) spreads the
// directions; `fadeOut` lets the jolts shrink.
Tween shake(FloatGetter get, FloatSetter set, double duration, float strength, int vibrato = 10,
            float randomness = 90.0f, bool fadeOut = true);
Tween shake(Vec2Getter get, Vec2Setter set, double duration, Vec2 strength, int vibrato = 10,
            float randomness = 90.0f, bool fadeOut = true);

// Shortcuts on a scene object's rect transform; the object is the target.
Tween move(GameObject* object, Vec2 anchoredPosition, double duration);
Tween moveX(GameObject* object, float x, double duration);
Tween moveY(GameObject* object, float y, double duration);
Tween size(GameObject* object, Vec2 sizeDelta, double duration);
Tween scale(GameObject* object, Vec2 scale, double duration);
Tween scale(GameObject* object, float scale, double duration);
Tween rotate(GameObject* object, float degrees, double duration);
Tween punchPosition(GameObject* object, Vec2 punch, double duration, int vibrato = 10, float elasticity = 1.0f);
Tween punchScale(GameObject* object, Vec2 punch, double duration, int vibrato = 10, float elasticity = 1.0f);
Tween punchRotation(GameObject* object, float degrees, double duration, int vibrato = 10, float elasticity = 1.0f);
Tween shakePosition(GameObject* object, double duration, Vec2 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween shakePosition(GameObject* object, double duration, float strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween shakeRotation(GameObject* object, double duration, float strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);

// A tween of nothing that calls back after a delay (useful inside sequences and for kill by target).
Tween delayedCall(double delay, std::function<void()> callback);
Sequence sequence();

int kill(const Object* target, bool complete = false);
int killAll(bool complete = false);
int pause(const Object* target);
int play(const Object* target);
bool isTweening(const Object* target);

// For routines: co_await tween::waitForEnd(t) resumes once the tween has ended.
WaitUntil waitForEnd(Tween tween);

}  // namespace tween
}  // namespace engine
