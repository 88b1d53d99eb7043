// Inside of a tween: its timeline (delay, loops, callbacks) and the kinds that apply values.
// Only the tween module includes this.
#pragma once

#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <string>

namespace engine::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  std::uint64_t targetId = 0;
  std::weak_ptr<void> targetLife;
  bool hasTarget = false;
  double delay = 0.0;
  double duration = 0.0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  double overshoot = DEFAULT_OVERSHOOT;
  double period = 0.0;
  bool relative = false;
  bool unscaled = false;
  double timeScale = 1.0;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  TweenManager* manager = nullptr;
  double elapsed = 0.0;
  int completedLoops = 0;
  std::int64_t createdFrame = 0;
  double headStart = -1.0;  // time to run in the pass that made it (chained from a completion)
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool paused = false;
  bool sequenced = false;

  virtual double ownDuration() const { return duration; }
  double fullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::max();
    return delay + ownDuration() * loops;
  }
  bool targetGone() const { return hasTarget && targetLife.expired(); }

  // Moves to time t of the whole tween: starts it, applies the value and fires the callbacks.
  void goTo(double t);
  void completeNow();
  void killNow(bool completeFirst);
  // Turns a "to" tween into a "from" tween; false when this kind cannot.
  virtual bool makeFrom() { return false; }

 protected:
  virtual void startup() {}
  // Position inside the current loop (already mirrored for backward yoyo loops).
  virtual void applyPosition(double position, int loopIndex) = 0;
};

// Values that tweens can carry.
inline float vAdd(float a, float b) { return a + b; }
inline Vec2 vAdd(Vec2 a, Vec2 b) { return a + b; }
inline Color vAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float vSub(float a, float b) { return a - b; }
inline Vec2 vSub(Vec2 a, Vec2 b) { return a - b; }
inline Color vSub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float vScale(float a, double s) { return static_cast<float>(a * s); }
inline Vec2 vScale(Vec2 a, double s) { return a * static_cast<float>(s); }
inline Color vScale(const Color& a, double s) {
  float f = static_cast<float>(s);
  return {a.r * f, a.g * f, a.b * f, a.a * f};
}

template <typename T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  bool makeFrom() override {
    if (started || !get_ || !set_) return false;
    T current = get_();
    T fromValue = relative ? vAdd(current, end_) : end_;
    end_ = current;
    relative = false;
    set_(fromValue);
    return true;
  }

 protected:
  void startup() override {
    start_ = get_ ? get_() : T{};
    if (relative) end_ = vAdd(start_, end_);
    change_ = vSub(end_, start_);
  }
  void applyPosition(double position, int loopIndex) override {
    const double d = ownDuration();
    double f = d > 0.0 ? evaluateEase(ease, position / d, overshoot, period) : 1.0;
    if (loopType == LoopType::Incremental) f += loopIndex;
    if (set_) set_(vAdd(start_, vScale(change_, f)));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T end_;
  T start_{};
  T change_{};
};

// A fixed path of offsets from the rest value (punch and shake); each leg is eased on its own
// and the last offset is zero, so the value settles exactly on its rest.
template <typename T>
class PathTween final : public TweenCore {
 public:
  PathTween(std::function<T()> get, std::function<void(T)> set, std::vector<T> offsets, std::vector<double> ends)
      : get_(std::move(get)), set_(std::move(set)), offsets_(std::move(offsets)), ends_(std::move(ends)) {}

 protected:
  void startup() override { rest_ = get_ ? get_() : T{}; }
  void applyPosition(double position, int) override {
    if (!set_) return;
    const double d = ownDuration();
    double f = d > 0.0 ? std::clamp(position / d, 0.0, 1.0) : 1.0;
    size_t leg = 0;
    while (leg + 1 < ends_.size() && f > ends_[leg]) ++leg;
    double legStart = leg == 0 ? 0.0 : ends_[leg - 1];
    double legLength = ends_[leg] - legStart;
    double local = legLength > 0.0 ? (f - legStart) / legLength : 1.0;
    T from = leg == 0 ? T{} : offsets_[leg - 1];
    T to = offsets_[leg];
    double e = evaluateEase(ease, local, overshoot, period);
    set_(vAdd(rest_, vAdd(from, vScale(vSub(to, from), e))));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  std::vector<T> offsets_;
  std::vector<double> ends_;  // end of each leg as a fraction of the whole
  T rest_{};
};

// Nothing to apply: a delayed call, or the gaps of a sequence.
class EmptyTween final : public TweenCore {
 protected:
  void applyPosition(double, int) override {}
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  struct Item {
    double start = 0.0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };

  double ownDuration() const override { return length_; }
  bool add(double start, const std::shared_ptr<TweenCore>& tween, bool join);
  void addCallback(double start, std::function<void()> callback);
  void addInterval(double seconds) { length_ += std::max(0.0, seconds); }
  double length() const { return length_; }

 protected:
  void applyPosition(double position, int loopIndex) override;

 private:
  void render(double position);
  void rewind();

  std::vector<Item> items_;
  double length_ = 0.0;
  double lastStart_ = 0.0;
  double lastPosition_ = 0.0;
  int lastLoop_ = -1;
};

}  // namespace engine::detail
