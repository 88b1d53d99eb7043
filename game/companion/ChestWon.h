// The won-chest panel of the chest popup, the reward popup and the quick options: a chest of one
// kind behind a growing round mask, with the button that leads to the chest page; or a reward
// item, shown on its tile and granted at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/screens/ScreenHooks.h"

namespace engine::ui {
class Image;
class Button;
}  // namespace engine::ui

namespace game {

class ItemCustoShop;

class ChestWon final : public engine::Component, public IChestWonView {
 public:
  static constexpr float CHEST_MASK_SIZE = 400.0f;
  static constexpr float REWARD_MASK_SIZE = 600.0f;
  static constexpr float REWARD_BACKGROUND_SIZE = 300.0f;
  static constexpr double MASK_SECONDS = 0.5;

  engine::ui::Image* chestImage = nullptr;
  engine::ui::Image* bgImage = nullptr;
  engine::ui::Image* maskImage = nullptr;
  engine::ui::Button* ChestButton = nullptr;
  // One closed-chest picture per kind.
  std::vector<std::string> chestImagesTypes;
  ItemCustoShop* reward = nullptr;

  void Init(int pChestKind) override;
  void InitItem(const std::string& pItemName) override;
  void showChestAndCat() override;
  // The chest button: the chest page of the options, where the first chest opens.
  void OpenChest();

  // The kind shown last (-1 for a reward item).
  int shownKind() const { return kind_; }

 private:
  void growMask(float pSize);
  void setBackground(float pSize);
  int kind_ = -1;
};

// The panel's objects under pParent (which takes the component), centred at pCentre.
ChestWon* makeChestWon(engine::GameObject& pParent, engine::Vec2 pCentre);

}  // namespace game
