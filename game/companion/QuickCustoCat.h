// The quick customisation panel of the options: the owned items of one type as tiles, the
// equipped one marked, with a collection counter; choosing a tile equips it.
#pragma once

#include <vector>

#include "engine/core/Pool.h"
#include "game/catalogue/ItemRecords.h"

namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

class CustoCounter;
class ItemCustoShop;

class QuickCustoCat : public engine::SpawnerBase {
 public:
  inline static QuickCustoCat* instance = nullptr;

  ItemCustoShop* firstElement = nullptr;
  engine::ui::ScrollRect* scrollRect = nullptr;
  engine::GameObject* content = nullptr;
  CustoCounter* custoCounter = nullptr;
  // Written at once when there is no counter component.
  engine::ui::Text* custoCounterText = nullptr;
  ITEM_TYPE itemType = ITEM_TYPE::Cats;
  ItemCustoShop* selectedItem = nullptr;

  ~QuickCustoCat() override;

  void DisplayItemCusto(ITEM_TYPE pType);
  void SelectItem(const CommonItemClass* pItem);
  void BuyMoreFood(int pFoodIndex, int pQty);
  // Scrolls the list so that the tile is at its left edge.
  void SnapTo(const ItemCustoShop& pTile);
  // Shown tiles and the total of the list (hidden items the player lacks left out).
  int shownCount() const { return shown_; }
  int totalCount() const { return total_; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  int shown_ = 0;
  int total_ = 0;
  bool relayout_ = false;
};

}  // namespace game
