// Tween constructors: getter/setter tweens, punches and shakes, and the rect-transform shortcuts.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

// Builds tweens from getter and setter pairs and registers them with the current engine's manager,
// handing back a shared handle. Punches and shakes first work out a list of offsets, one per leg,
// then pair it with the legs' end times in a path tween. The object shortcuts test the pointer,
// wrap fields of the rect transform in small lambdas and name the object as target, so that the
// tween ends with it. The kill, pause, play and query calls at the end pass straight on to the
// manager.
constexpr double PI = 3.14159265358979323846;

// Takes the concrete core type so that each constructor can pass its own kind of tween. A
// negative, NaN or infinite duration becomes 0.
template <typename Core>
Tween launch(std::shared_ptr<Core> core, double duration) {
  core->duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
  // The manager stores its own shared copy, so this has to come before the move below, which
  // leaves core empty.
  tweens().add(core);
  return Tween(std::move(core));
}

float magnitude(float v) { return std::fabs(v); }
float magnitude(Vec2 v) { return v.length(); }
// m must not be negative, since std::clamp needs its lower bound below the upper one. punchOffsets
// keeps to this: its strength stays above or at zero and elasticity is held to 0..1.
float clampMagnitude(float v, float m) { return std::clamp(v, -m, m); }
Vec2 clampMagnitude(Vec2 v, float m) {
  float len = v.length();
  // A longer vector keeps its direction and is cut to length m; a shorter one passes unchanged.
  return len > m && len > 0.0f ? v * (m / len) : v;
}

// Legs of a punch or shake: `n` legs whose lengths grow with their index (later swings are
// slower), as fractions of the whole ending at 1.
std::vector<double> legEnds(int n) {
  // n must be at least 1, because back() is used below; legCount gives 2 or more. For n = 4 the
  // sum is 10 and the ends are 0.1, 0.3, 0.6 and 1.0.
  std::vector<double> ends(static_cast<size_t>(n));
  const double sum = n * (n + 1) / 2.0;
  double acc = 0.0;
  for (int i = 0; i < n; ++i) {
    acc += (i + 1) / sum;
    ends[static_cast<size_t>(i)] = acc;
  }
  // The summed fractions can miss 1 by a rounding error, so the last end is set exactly.
  ends.back() = 1.0;
  return ends;
}

// Ten swings per second over 0.5 seconds give 5 legs; fractions are dropped. The minimum of 2
// leaves one leg to swing out and one to return to rest.
int legCount(int vibrato, double duration) { return std::max(2, static_cast<int>(vibrato * duration)); }

// Out, back (shortened by elasticity), out again, each time weaker, ending on the rest value.
template <typename T>
std::vector<T> punchOffsets(T direction, int n, float elasticity) {
  // The strength falls by the same share after each leg. With direction 8, n = 4 and elasticity
  // 0.5 the decay is 2, and the offsets come out as 8, -3, 4, 0: the back swing is cut to half of
  // the 6 left, the next one out to the 4 left.
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  float strength = magnitude(direction);
  const float decay = strength / static_cast<float>(n);
  std::vector<T> out(static_cast<size_t>(n));
  for (int i = 0; i < n - 1; ++i) {
    if (i == 0) {
      out[0] = direction;
    } else if (i % 2 != 0) {
      out[static_cast<size_t>(i)] = detail::vScale(clampMagnitude(direction, strength * elasticity), -1.0);
    } else {
      out[static_cast<size_t>(i)] = clampMagnitude(direction, strength);
    }
    strength -= decay;
  }
  // A zero offset on the last leg is what brings the value back to rest.
  out.back() = T{};
  return out;
}

// Each jolt turns roughly around (180° ± randomness) from the last one.
template <typename T, typename Make>
std::vector<T> shakeOffsets(int n, float randomness, bool fadeOut, Make make) {
  // Draws one random number for the first angle and one for each later jolt before the closing
  // leg, so a given seed and leg count repeat the same shake. Another draw added here would shift
  // the shakes that follow.
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  TweenManager& m = tweens();
  double angle = m.random01() * 360.0;
  std::vector<T> out(static_cast<size_t>(n));
  for (int i = 0; i < n - 1; ++i) {
    // With randomness 0 the jolts alternate between two opposite directions; with 180 the next one
    // may point anywhere.
    if (i > 0) angle = angle - 180.0 + (m.random01() * 2.0 - 1.0) * randomness;
    // For n = 5 the jolts fade as 1, 0.8, 0.6, 0.4, and the closing leg is zero.
    double fade = fadeOut ? 1.0 - static_cast<double>(i) / n : 1.0;
    out[static_cast<size_t>(i)] = make(angle * PI / 180.0, fade);
  }
  out.back() = T{};
  return out;
}

template <typename T>
Tween path(std::function<T()> get, std::function<void(T)> set, std::vector<T> offsets, double duration) {
  // Read the size before offsets is moved into the tween below.
  auto ends = legEnds(static_cast<int>(offsets.size()));
  return launch(std::make_shared<detail::PathTween<T>>(std::move(get), std::move(set), std::move(offsets), std::move(ends)),
                duration);
}

RectTransform* rt(GameObject* o) { return &o->transform(); }

// Safe to do after launch, as the handle shares its core with the manager and the target is looked
// at when the tween is next stepped or searched for.
Tween onObject(GameObject* object, Tween t) {
  t.setTarget(object);
  return t;
}

// On null the callers return an empty handle, on which later settings and controls do nothing, so
// a chained call needs no test of its own.
bool check(GameObject* object, const char* what) {
  if (object != nullptr) return true;
  logError(std::string("tween::") + what + ": no object");
  return false;
}

}  // namespace

Tween to(FloatGetter get, FloatSetter set, float end, double duration) {
  return launch(std::make_shared<detail::ValueTween<float>>(std::move(get), std::move(set), end), duration);
}
Tween to(Vec2Getter get, Vec2Setter set, Vec2 end, double duration) {
  return launch(std::make_shared<detail::ValueTween<Vec2>>(std::move(get), std::move(set), end), duration);
}
Tween to(ColorGetter get, ColorSetter set, Color end, double duration) {
  return launch(std::make_shared<detail::ValueTween<Color>>(std::move(get), std::move(set), end), duration);
}
Tween color(ColorGetter get, ColorSetter set, Color end, double duration) {
  return to(std::move(get), std::move(set), end, duration);
}
Tween fade(ColorGetter get, ColorSetter set, float alpha, double duration) {
  // Both lambdas need the getter, so it is copied into each and not moved.
  return to([get] { return get().a; },
            [get, set](float a) {
              // Reads the colour afresh on each step and replaces only alpha, so red, green and
              // blue may change meanwhile, for instance through another tween.
              Color c = get();
              c.a = a;
              set(c);
            },
            alpha, duration);
}

Tween punch(FloatGetter get, FloatSetter set, float amount, double duration, int vibrato, float elasticity) {
  return path<float>(std::move(get), std::move(set), punchOffsets(amount, legCount(vibrato, duration), elasticity),
                     duration);
}
Tween punch(Vec2Getter get, Vec2Setter set, Vec2 amount, double duration, int vibrato, float elasticity) {
  return path<Vec2>(std::move(get), std::move(set), punchOffsets(amount, legCount(vibrato, duration), elasticity),
                    duration);
}

Tween shake(FloatGetter get, FloatSetter set, double duration, float strength, int vibrato, float randomness,
            bool fadeOut) {
  // One value has no direction, so the angle is projected on an axis: the cosine gives both the
  // sign and the size, and a jolt may be well below strength.
  auto offsets = shakeOffsets<float>(legCount(vibrato, duration), randomness, fadeOut, [strength](double a, double f) {
    return static_cast<float>(std::cos(a) * strength * f);
  });
  return path<float>(std::move(get), std::move(set), std::move(offsets), duration);
}
Tween shake(Vec2Getter get, Vec2Setter set, double duration, Vec2 strength, int vibrato, float randomness,
            bool fadeOut) {
  // Each axis has its own strength, so the jolts lie on an ellipse; a zero strength keeps that
  // axis still.
  auto offsets = shakeOffsets<Vec2>(legCount(vibrato, duration), randomness, fadeOut, [strength](double a, double f) {
    return Vec2(static_cast<float>(std::cos(a) * strength.x * f), static_cast<float>(std::sin(a) * strength.y * f));
  });
  return path<Vec2>(std::move(get), std::move(set), std::move(offsets), duration);
}

// The getters and setters below hold the object by pointer; the tween's target check (made
// before every step) keeps them from running once the object is deleted.

Tween move(GameObject* object, Vec2 anchoredPosition, double duration) {
  if (!check(object, "move")) return {};
  return onObject(object, to([o = object] { return rt(o)->anchoredPosition; },
                             [o = object](Vec2 v) { rt(o)->anchoredPosition = v; }, anchoredPosition, duration));
}
Tween moveX(GameObject* object, float x, double duration) {
  if (!check(object, "moveX")) return {};
  // Writes x alone, so it can run beside a moveY on the same object.
  return onObject(object, to([o = object] { return rt(o)->anchoredPosition.x; },
                             [o = object](float v) { rt(o)->anchoredPosition.x = v; }, x, duration));
}
Tween moveY(GameObject* object, float y, double duration) {
  if (!check(object, "moveY")) return {};
  return onObject(object, to([o = object] { return rt(o)->anchoredPosition.y; },
                             [o = object](float v) { rt(o)->anchoredPosition.y = v; }, y, duration));
}
Tween size(GameObject* object, Vec2 sizeDelta, double duration) {
  if (!check(object, "size")) return {};
  return onObject(object, to([o = object] { return rt(o)->sizeDelta; }, [o = object](Vec2 v) { rt(o)->sizeDelta = v; },
                             sizeDelta, duration));
}
Tween scale(GameObject* object, Vec2 value, double duration) {
  if (!check(object, "scale")) return {};
  return onObject(object, to([o = object] { return rt(o)->localScale; },
                             [o = object](Vec2 v) { rt(o)->localScale = v; }, value, duration));
}
Tween scale(GameObject* object, float value, double duration) { return scale(object, Vec2(value, value), duration); }
Tween rotate(GameObject* object, float degrees, double duration) {
  if (!check(object, "rotate")) return {};
  // The angle is interpolated as a plain number with no wrap: from 350 to 10 it turns back through
  // 180.
  return onObject(object, to([o = object] { return rt(o)->localRotation; },
                             [o = object](float v) { rt(o)->localRotation = v; }, degrees, duration));
}

Tween punchPosition(GameObject* object, Vec2 amount, double duration, int vibrato, float elasticity) {
  if (!check(object, "punchPosition")) return {};
  return onObject(object, punch([o = object] { return rt(o)->anchoredPosition; },
                                [o = object](Vec2 v) { rt(o)->anchoredPosition = v; }, amount, duration, vibrato,
                                elasticity));
}
Tween punchScale(GameObject* object, Vec2 amount, double duration, int vibrato, float elasticity) {
  if (!check(object, "punchScale")) return {};
  return onObject(object, punch([o = object] { return rt(o)->localScale; },
                                [o = object](Vec2 v) { rt(o)->localScale = v; }, amount, duration, vibrato, elasticity));
}
Tween punchRotation(GameObject* object, float degrees, double duration, int vibrato, float elasticity) {
  if (!check(object, "punchRotation")) return {};
  return onObject(object, punch([o = object] { return rt(o)->localRotation; },
                                [o = object](float v) { rt(o)->localRotation = v; }, degrees, duration, vibrato,
                                elasticity));
}
Tween shakePosition(GameObject* object, double duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
  if (!check(object, "shakePosition")) return {};
  return onObject(object, shake([o = object] { return rt(o)->anchoredPosition; },
                                [o = object](Vec2 v) { rt(o)->anchoredPosition = v; }, duration, strength, vibrato,
                                randomness, fadeOut));
}
Tween shakePosition(GameObject* object, double duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return shakePosition(object, duration, Vec2(strength, strength), vibrato, randomness, fadeOut);
}
Tween shakeRotation(GameObject* object, double duration, float strength, int vibrato, float randomness, bool fadeOut) {
  if (!check(object, "shakeRotation")) return {};
  // Uses the single-value shake, so randomness varies the size and sign of the swings.
  return onObject(object, shake([o = object] { return rt(o)->localRotation; },
                                [o = object](float v) { rt(o)->localRotation = v; }, duration, strength, vibrato,
                                randomness, fadeOut));
}

// A tween of zero length that completes as soon as its delay has passed, with the callback as its
// completion. Killing it earlier without completing drops the call; pausing it holds the call
// back.
Tween delayedCall(double delay, std::function<void()> callback) {
  Tween t = launch(std::make_shared<detail::EmptyTween>(), 0.0);
  t.setDelay(delay).onComplete(std::move(callback));
  return t;
}

// Registered while still empty. No duration is given, because the length grows with the items
// added.
Sequence sequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  tweens().add(core);
  return Sequence(std::move(core));
}

int kill(const Object* target, bool complete) { return tweens().kill(target, complete); }
int killAll(bool complete) { return tweens().killAll(complete); }
// The manager's pause and play take an id, so null has to be caught before instanceId is read;
// kill by target has its own null test.
int pause(const Object* target) { return target != nullptr ? tweens().pause(target->instanceId()) : 0; }
int play(const Object* target) { return target != nullptr ? tweens().play(target->instanceId()) : 0; }
bool isTweening(const Object* target) { return target != nullptr && tweens().isTweening(target->instanceId()); }

WaitUntil waitForEnd(Tween tween) {
  // The predicate keeps a handle, so the core outlives the wait. Completion and kill both end it,
  // and an empty handle ends it at the first test.
  return WaitUntil([t = std::move(tween)] { return !t.isActive(); });
}

}  // namespace engine::tween
