// The customisation page of the shop: a rotating offer of items as tiles, the selected item
// tried on the main cat, and the buy, buy-more and select buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Pool.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace game {

class ItemCustoShop;
class CustomisationSO;
struct CommonItemClass;

// Names offered on the page: up to three consecutive items of each list (wrapping), in list
// order hats, collars, animations, coins, brushes, food, themes, cats, boxes, glasses; a name is
// offered once.
std::vector<std::string> buildShopOffer(const CustomisationSO& pItems);

class CustomisationShopScreen : public engine::SpawnerBase {
 public:
  inline static CustomisationShopScreen* Instance = nullptr;

  ItemCustoShop* firstElement = nullptr;
  std::vector<engine::GameObject*> listOfObjectsToRemove;
  engine::GameObject* themeGroup = nullptr;
  engine::ui::Image *backgroundThemeImage = nullptr, *completionThemeImage = nullptr, *frameThemeImage = nullptr,
                    *buttonThemeImage = nullptr, *lightThemeImage = nullptr, *darkThemeImage = nullptr;
  engine::ui::Text* priceText = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::GameObject* buyButton = nullptr;
  engine::GameObject* buyMoreButton = nullptr;
  engine::GameObject* selectButton = nullptr;
  engine::GameObject* content = nullptr;
  const CommonItemClass* currentItem = nullptr;
  ItemCustoShop* currentItemCustoShop = nullptr;
  // Opens the coin page when a purchase cannot be paid (set by the shop).
  std::function<void()> displayBuyCoins;

  ~CustomisationShopScreen() override;

  void InitOnlineShop();
  void SelectItem(const CommonItemClass* pItem, ItemCustoShop* pTile);
  // False when nothing was bought (too poor, locked by level, owned, nothing selected).
  bool BuySelectedItem();
  void ValidSelectItem();
  void ValidSelectedItem(ItemCustoShop* pTile);
  void DisplayBuyCoins();
  int getCurrentItemPrice() const;
  bool isCurrentItemCustoShop(const ItemCustoShop* pTile) const { return pTile != nullptr && pTile == currentItemCustoShop; }
  // The tiles on the page, first one included, in offer order.
  std::vector<ItemCustoShop*> tiles() const;
  const std::vector<std::string>& offer() const { return offer_; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void giveTilesBack();
  std::vector<std::string> offer_;
};

}  // namespace game
