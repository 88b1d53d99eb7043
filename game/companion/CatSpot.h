// A free place a screen (or the popup) keeps for the cat. While the cat follows the screens (its
// menu and popup placements), it sits on the most recently shown spot, scaled to fit it, so it
// never covers a control; with no spot shown it leaves the view.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class CatSpot : public engine::Component {
 public:
  // The spot shown last that is still on screen; null when none is.
  static CatSpot* current();
  // A square spot under pParent: centre at pPosition from pAnchor, side pSide.
  static engine::GameObject* make(engine::GameObject& pParent, engine::Vec2 pAnchor, engine::Vec2 pPosition, float pSide);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void forget();
  static std::vector<CatSpot*>& shown();
};

}  // namespace game
