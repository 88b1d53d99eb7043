// One item tile: the item's picture (or a dressed preview cat, or a theme's colours), its price
// or owned mark, the lock below the item's level, the rarity frame, and for chest rewards the
// "new" label, amounts and the equip button. Used by the shop page, the chest page and rewards.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Image;
class Text;
class Toggle;
class Button;
}  // namespace engine::ui

namespace game {

class CatAvatar;
struct CommonItemClass;

class ItemCustoShop : public engine::Component {
 public:
  static constexpr float TILE_WIDTH = 300.0f;
  static constexpr float TILE_HEIGHT = 340.0f;

  CatAvatar* catavatar = nullptr;
  engine::ui::Image* defaultSprite = nullptr;
  engine::GameObject* themeGroup = nullptr;
  std::array<engine::ui::Image*, 4> themeSprites{};
  engine::ui::Image* lockedSprite = nullptr;
  engine::ui::Image* selectedSprite = nullptr;
  engine::ui::Image* rarityGFX = nullptr;
  engine::ui::Image* backgroundImage = nullptr;
  engine::GameObject* priceGroup = nullptr;
  engine::ui::Text* priceText = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::GameObject* isNewLabel = nullptr;
  engine::ui::Text* isNewText = nullptr;
  engine::ui::Button* equipButton = nullptr;
  engine::ui::Text* coinsText = nullptr;
  engine::ui::Toggle* touchToggle = nullptr;
  engine::ui::Text* qtyText = nullptr;
  const CommonItemClass* communItem = nullptr;

  void Init(const CommonItemClass* pItem);
  void UpdateDisplay(const CommonItemClass* pItem);
  void DisplaySelectItem();
  void Deselect();
  void Action(bool pOn);
  void Equip();
  // Shows (and with pGrant gives) the item as a chest or reward drop; returns the coins given.
  int DisplayDetailedInfo(bool pGrant);

  // The amount a chest drop granted last (brushes, food or coins), 0 for worn items.
  int grantedAmount() const { return granted_; }
  bool isLocked() const;

 private:
  void makePreviewCat();
  int granted_ = 0;
};

// Wears the item on the main cat and stores it as equipped (cats, collars, hats, boxes,
// glasses), or applies and stores a theme. Other types change nothing.
void equipItem(const CommonItemClass& pItem);

// The tile's objects (what the pool copies for every further tile).
void makeItemTile(engine::GameObject& pObject);

}  // namespace game
