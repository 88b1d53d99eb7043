// Board animations on the engine's tweens; each tween targets the object it moves, so killing
// the object's tweens (or destroying it) ends them.
#include "game/puzzle/BoardAnim.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game::anim {

namespace {

engine::Ease toEngine(Ease e) {
  switch (e) {
    case Ease::Linear: return engine::Ease::Linear;
    case Ease::InBack: return engine::Ease::InBack;
    case Ease::OutBack: return engine::Ease::OutBack;
    case Ease::InSine: return engine::Ease::InSine;
    case Ease::OutCirc: return engine::Ease::OutCirc;
    case Ease::OutBounce: return engine::Ease::OutBounce;
    case Ease::OutQuart: return engine::Ease::OutQuart;
  }
  return engine::Ease::Linear;
}

constexpr float PI = 3.14159265358979f;

}  // namespace

void kill(engine::GameObject* pTarget) {
  if (pTarget != nullptr) engine::tween::kill(pTarget);
}

void scaleTo(engine::GameObject* pTarget, engine::Vec2 pTo, float pDuration, Ease pEase, std::function<void()> pOnDone,
             float pDelay) {
  if (pTarget == nullptr) return;
  engine::Tween t = engine::tween::scale(pTarget, pTo, pDuration);
  t.setEase(toEngine(pEase)).setDelay(pDelay);
  if (pOnDone) t.onComplete(std::move(pOnDone));
}

void punchScale(engine::GameObject* pTarget, engine::Vec2 pPunch, float pDuration, int pVibrato, float pElasticity,
                Ease pEase) {
  if (pTarget == nullptr) return;
  engine::tween::punchScale(pTarget, pPunch, pDuration, pVibrato, pElasticity).setEase(toEngine(pEase));
}

void punchFlip(engine::GameObject* pTarget, float pDegrees, float pDuration, int pVibrato, float pElasticity,
               Ease pEase) {
  if (pTarget == nullptr) return;
  // Seen from the front, a turn about the vertical axis narrows the object by the cosine of
  // the angle. The angle swings out and settles back at 0, where the width is untouched; the
  // factor applies on top of whatever else sets the scale in the same frame.
  auto angle = std::make_shared<float>(0.0f);
  engine::Ref<engine::GameObject> ref(pTarget);
  engine::tween::punch([angle] { return *angle; },
                       [angle, ref](float a) {
                         const float previous = std::cos(*angle * PI / 180.0f);
                         *angle = a;
                         engine::GameObject* o = ref.get();
                         if (o == nullptr) return;
                         const float now = std::cos(a * PI / 180.0f);
                         float& x = o->transform().localScale.x;
                         // Undo the previous frame's factor when nothing else reset the scale.
                         if (std::fabs(previous) > 1e-3f) x /= previous;
                         x *= now;
                       },
                       pDegrees, pDuration, pVibrato, pElasticity)
      .setEase(toEngine(pEase))
      .setTarget(pTarget);
}

void rotateTo(engine::GameObject* pTarget, float pDegrees, float pDuration, Ease pEase) {
  if (pTarget == nullptr) return;
  engine::tween::rotate(pTarget, pDegrees, pDuration).setEase(toEngine(pEase));
}

void valueTo(engine::GameObject* pOwner, float pDuration, Ease pEase, std::function<void(float)> pOnValue,
             std::function<void()> pOnDone, float pDelay) {
  auto value = std::make_shared<float>(0.0f);
  engine::Tween t = engine::tween::to([value] { return *value; },
                                      [value, pOnValue](float v) {
                                        *value = v;
                                        if (pOnValue) pOnValue(v);
                                      },
                                      1.0f, pDuration);
  t.setEase(toEngine(pEase)).setDelay(pDelay);
  if (pOwner != nullptr) t.setTarget(pOwner);
  if (pOnDone) t.onComplete(std::move(pOnDone));
}

}  // namespace game::anim
