// The shown cat spots, in the order they came on screen.
#include "game/companion/CatSpot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"

namespace game {

// Keeps one shared list of enabled spots, newest last. Enabling a spot puts it at the end,
// disabling or destroying takes it out, and current() searches from the back. The list holds plain
// pointers, so a spot must leave it before it dies.
std::vector<CatSpot*>& CatSpot::shown() {
  static std::vector<CatSpot*> spots;
  return spots;
}

engine::GameObject* CatSpot::make(engine::GameObject& pParent, engine::Vec2 pAnchor, engine::Vec2 pPosition, float pSide) {
  engine::GameObject* o = engine::ui::createRect(pParent, "CatSpot", pAnchor, pPosition, {pSide, pSide}, {0.5f, 0.5f});
  o->addComponent<CatSpot>();
  return o;
}

CatSpot* CatSpot::current() {
  const std::vector<CatSpot*>& spots = shown();
  for (auto it = spots.rbegin(); it != spots.rend(); ++it)
    if ((*it)->gameObject().activeInHierarchy()) return *it;
  return nullptr;
}

void CatSpot::onEnable() {
  // Removed first so that a spot is never listed twice and a re-enabled one becomes the newest.
  forget();
  shown().push_back(this);
}

void CatSpot::onDisable() { forget(); }
void CatSpot::onDestroy() { forget(); }

void CatSpot::forget() {
  std::vector<CatSpot*>& spots = shown();
  spots.erase(std::remove(spots.begin(), spots.end(), this), spots.end());
}

}  // namespace game
