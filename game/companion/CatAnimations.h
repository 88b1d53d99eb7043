// The cat's animation graph: one state per mood, each a short clip over a small set of pose
// values (hop, squash, head tilt and turn, blinking and squinting eyes, mouth, ears, breathing).
// One-shot moods return to idle when their clip ends.
#pragma once

#include <memory>

#include "engine/fx/Animator.h"

namespace game {

class CatAvatar;

// Name of the eating state; PlayEatAnimation scrubs it.
inline constexpr const char* CAT_ANIMATION_EAT = "CatAnimationEat";
inline constexpr const char* CAT_ANIMATION_RANDOM = "CatAnimationRandom";

// The graph of one cat: its clips write into that cat's layers.
std::shared_ptr<engine::AnimatorController> makeCatController(CatAvatar& pCat);
// Puts every pose value back to rest.
void applyCatRestPose(CatAvatar& pCat);

}  // namespace game
