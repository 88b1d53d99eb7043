// Listing owned items of a type and equipping the chosen one.
#include "game/companion/QuickCustoCat.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/companion/CustoCounter.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/progress/PlayerInfo.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// Lists the items of one type that the player may use and equips the one chosen. Enabling the
// panel rebuilds the list through DisplayItemCusto, which fills firstElement first and pooled
// copies after it; disabling it despawns the copies. Placing the tiles is put off to lateUpdate
// through the relayout_ flag, so SnapTo computes its offset without relying on placed tiles.
// SelectItem changes the profile, saves it and refreshes the existing tiles in place.
QuickCustoCat::~QuickCustoCat() {
  if (instance == this) instance = nullptr;
}

// The latest panel to wake takes over the shared pointer; the destructor clears it only if it
// still points to the panel being destroyed.
void QuickCustoCat::awake() { instance = this; }

void QuickCustoCat::onEnable() {
  // Paired with the false in onDisable, so the avatar leaves this state whenever the panel closes.
  if (CatAvatar::Instance != nullptr) CatAvatar::Instance->SetDuringCusto(true);
  DisplayItemCusto(itemType);
}

void QuickCustoCat::onDisable() {
  if (CatAvatar::Instance != nullptr) CatAvatar::Instance->SetDuringCusto(false);
  despawnAll();
}

void QuickCustoCat::DisplayItemCusto(ITEM_TYPE pType) {
  itemType = pType;
  despawnAll();
  selectedItem = nullptr;
  shown_ = 0;
  const PlayerInfo* p = livePlayer();
  if (p == nullptr || firstElement == nullptr) return;
  CustomisationSO& items = ItemCatalogues::Instance().customisationSO;
  // Types other than these five list the collars, while itemType keeps the type that was asked
  // for.
  const ITEM_TYPE listType = pType == ITEM_TYPE::Cats || pType == ITEM_TYPE::Themes || pType == ITEM_TYPE::Hats ||
                                     pType == ITEM_TYPE::Boxes || pType == ITEM_TYPE::Glasses
                                 ? pType
                                 : ITEM_TYPE::Collars;
  const CustomisationSO::ItemList& list = items.listOf(listType);
  engine::GameObject* parent = firstElement->gameObject().parent();
  engine::ObjectPool& pool = gameObject().scene().engine().service<engine::Pools>().pool("ItemCustoShop", makeItemTile);
  int hidden = 0;
  for (const auto& item : list) {
    // Both conditions must hold: an unlocked item above the player's level gets no tile, yet it
    // still counts in the total unless it is hidden.
    if (p->IsTheItemUnlocked(item.get()) && p->level >= item->levelUnlocked) {
      // The scene's own tile serves the first match, so copies are spawned only from the second
      // match on.
      ItemCustoShop* tile = shown_ == 0 ? firstElement : spawn<ItemCustoShop>(pool, parent);
      if (tile == nullptr) continue;
      tile->gameObject().setActive(true);
      // Keeps the row in catalogue order whatever order the pool returns copies in; SnapTo also
      // reads this index as the tile's position.
      tile->gameObject().setSiblingIndex(shown_);
      tile->Init(item.get());
      if (p->IsTheItemSelected(*item)) selectedItem = tile;
      ++shown_;
    } else if (item->hidden) {
      ++hidden;
    }
  }
  // firstElement is not a pooled copy, so despawnAll does not deal with it and it has to be hidden
  // here when nothing matched.
  firstElement->gameObject().setActive(shown_ > 0);
  // Copies handed out again by the pool come back where the pool keeps them; the row would not
  // see that, since the same tiles are in it as before. Arranged once the panel is active.
  relayout_ = true;
  // A list of 20 with 3 hidden items the player cannot use gives a total of 17.
  total_ = static_cast<int>(list.size()) - hidden;
  // With three tiles or fewer, or none equipped, the list goes back to its left end.
  if (shown_ > 3 && selectedItem != nullptr) SnapTo(*selectedItem);
  else if (scrollRect != nullptr) scrollRect->setHorizontalNormalizedPosition(0.0f);
  if (custoCounter != nullptr) custoCounter->updateCountingtext(shown_, total_);
  else if (custoCounterText != nullptr) custoCounterText->text = CustoCounter::counting(shown_, total_);
}

void QuickCustoCat::lateUpdate() {
  if (!relayout_ || firstElement == nullptr) return;
  // Cleared first, so each rebuild of the list causes one layout pass and not one per frame.
  relayout_ = false;
  engine::GameObject* parent = firstElement->gameObject().parent();
  if (auto* row = parent != nullptr ? parent->getComponent<engine::ui::LayoutGroup>() : nullptr) row->rebuildNow();
}

void QuickCustoCat::SnapTo(const ItemCustoShop& pTile) {
  engine::GameObject* list = content != nullptr ? content : firstElement != nullptr ? firstElement->gameObject().parent() : nullptr;
  if (list == nullptr) return;
  // The row's tiles are of one width; the layout has not placed them yet this frame.
  float spacing = 0.0f;
  float left = 0.0f;
  if (auto* row = list->getComponent<engine::ui::HorizontalLayoutGroup>()) {
    spacing = row->spacing;
    left = row->padding.left;
  }
  // For tiles 200 wide, spacing 20, left padding 10 and scale 1, the tile at index 3 puts the list
  // at -(10 + 220 * 3) = -670.
  const float step = (pTile.gameObject().transform().sizeDelta.x + spacing) * list->transform().localScale.x;
  if (scrollRect != nullptr) scrollRect->stopMovement();
  list->transform().anchoredPosition.x = -(left * list->transform().localScale.x + step * static_cast<float>(pTile.gameObject().siblingIndex()));
}

void QuickCustoCat::SelectItem(const CommonItemClass* pItem) {
  if (pItem == nullptr) return;
  // Equipping comes before the save and the tile refresh, since both have to see the new choice.
  equipItem(*pItem);
  playSound(SOUND_ID::JINGLE_EQUIP);
  saveProfile();
  if (firstElement != nullptr)
    if (engine::GameObject* parent = firstElement->gameObject().parent())
      for (ItemCustoShop* t : parent->getComponentsInChildren<ItemCustoShop>())
        if (t->communItem != nullptr) t->UpdateDisplay(t->communItem);
  if (CatAvatar::Instance != nullptr) {
    CatAvatar::Instance->Speak(LanguageManager::Instance().getString(pItem->name), 2.0f);
    CatAvatar::Instance->Equip();
  }
}

void QuickCustoCat::BuyMoreFood(int pFoodIndex, int pQty) {
  if (PlayerInfo* p = livePlayer()) p->AddFood(pFoodIndex, pQty);
}

}  // namespace game
