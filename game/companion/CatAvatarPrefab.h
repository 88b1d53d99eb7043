// Builds a cat's objects: the holder that placements move and appearance scales, the layers in
// their drawing order on the shared 512 px canvas, the touch zones of the parts, the particles
// and, for the main cat, the speech bubble.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class CatAvatar;

struct CatAvatarOptions {
  bool isMain = false;
  bool withBubble = true;
  bool withBoxAndBody = true;
  bool withTouchZones = true;
  float targetScale = 1.0f;
};

// The holder is created under pParent at its centre; returns the cat component.
CatAvatar* makeCatAvatar(engine::GameObject& pParent, const CatAvatarOptions& pOptions);

// A preview copy for a tile or the kit stand: no bubble, no touch zones, box and body hidden.
CatAvatar* makePreviewCat(engine::GameObject& pParent, float pTargetScale);

}  // namespace game
