// The few animations the board and its pieces play (scale, punch, flip, colour fade), behind one
// small header so the rules never depend on how frames of an animation are produced.
#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game::anim {

enum class Ease { Linear, InBack, OutBack, InSine, OutCirc, OutBounce, OutQuart };

// Stops every animation on the object (their completion actions do not run).
void kill(engine::GameObject* pTarget);
// Scales to pTo over pDuration seconds after pDelay; pOnDone runs when it lands.
void scaleTo(engine::GameObject* pTarget, engine::Vec2 pTo, float pDuration, Ease pEase,
             std::function<void()> pOnDone = {}, float pDelay = 0.0f);
// Shakes the scale around its current value by pPunch and settles back.
void punchScale(engine::GameObject* pTarget, engine::Vec2 pPunch, float pDuration, int pVibrato,
                float pElasticity, Ease pEase = Ease::Linear);
// A turn about the vertical axis (seen as the object narrowing and widening) that settles back.
void punchFlip(engine::GameObject* pTarget, float pDegrees, float pDuration, int pVibrato, float pElasticity,
               Ease pEase = Ease::Linear);
// Turns to an angle about the screen axis.
void rotateTo(engine::GameObject* pTarget, float pDegrees, float pDuration, Ease pEase);
// A value from 0 to 1 over pDuration; the board uses it for tints it keeps itself.
void valueTo(engine::GameObject* pOwner, float pDuration, Ease pEase, std::function<void(float)> pOnValue,
             std::function<void()> pOnDone = {}, float pDelay = 0.0f);

}  // namespace game::anim
