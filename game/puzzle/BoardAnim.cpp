// Board animations. Until the engine's tweens are wired in, every animation lands at once on its
// final value, which keeps the rules' visible outcome the same.
#include "game/puzzle/BoardAnim.h"

#include "engine/core/GameObject.h"

namespace game::anim {

void kill(engine::GameObject*) {}

void scaleTo(engine::GameObject* pTarget, engine::Vec2 pTo, float, Ease, std::function<void()> pOnDone, float) {
  if (pTarget == nullptr) return;
  pTarget->transform().localScale = pTo;
  if (pOnDone) pOnDone();
}

void punchScale(engine::GameObject*, engine::Vec2, float, int, float, Ease) {}

void punchFlip(engine::GameObject*, float, float, int, float, Ease) {}

void rotateTo(engine::GameObject* pTarget, float pDegrees, float, Ease) {
  if (pTarget != nullptr) pTarget->transform().localRotation = pDegrees;
}

void valueTo(engine::GameObject*, float, Ease, std::function<void(float)> pOnValue, std::function<void()> pOnDone,
             float) {
  if (pOnValue) pOnValue(1.0f);
  if (pOnDone) pOnDone();
}

}  // namespace game::anim
