// Mirrors the puzzle's own look state onto interface images.
#include "game/puzzle/PuzzleView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game::view {

// Shows, hides, tints and re-sprites an object through its Image, ignoring a null object. With an
// Image, hiding only disables that component and leaves the object active; without one, the whole
// object is switched, and tint and sprite calls do nothing.
void setShown(engine::GameObject* pImage, bool pShown) {
  if (pImage == nullptr) return;
  if (auto* image = pImage->getComponent<engine::ui::Image>()) {
    image->setEnabled(pShown);
    if (pShown && !pImage->activeSelf()) pImage->setActive(true);
  } else {
    pImage->setActive(pShown);
  }
}

// Mirrors both ways setShown can hide: an inactive object or a disabled Image.
bool isShown(const engine::GameObject* pImage) {
  if (pImage == nullptr || !pImage->activeSelf()) return false;
  auto* image = pImage->getComponent<engine::ui::Image>();
  return image == nullptr || image->enabled();
}

void setTint(engine::GameObject* pImage, const engine::Color& pColor) {
  if (pImage == nullptr) return;
  if (auto* image = pImage->getComponent<engine::ui::Image>()) image->color = pColor;
}

void setSprite(engine::GameObject* pImage, const std::shared_ptr<engine::render::Sprite>& pSprite) {
  if (pImage == nullptr) return;
  if (auto* image = pImage->getComponent<engine::ui::Image>()) image->sprite = pSprite;
}

}  // namespace game::view
