// Listing owned items of a type and equipping the chosen one.
#include "game/companion/QuickCustoCat.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/progress/PlayerInfo.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

QuickCustoCat::~QuickCustoCat() {
  if (instance == this) instance = nullptr;
}

void QuickCustoCat::awake() { instance = this; }

void QuickCustoCat::onEnable() {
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
  const ITEM_TYPE listType = pType == ITEM_TYPE::Cats || pType == ITEM_TYPE::Themes || pType == ITEM_TYPE::Hats ||
                                     pType == ITEM_TYPE::Boxes || pType == ITEM_TYPE::Glasses
                                 ? pType
                                 : ITEM_TYPE::Collars;
  const CustomisationSO::ItemList& list = items.listOf(listType);
  engine::GameObject* parent = firstElement->gameObject().parent();
  engine::ObjectPool& pool = gameObject().scene().engine().service<engine::Pools>().pool("ItemCustoShop", makeItemTile);
  int hidden = 0;
  for (const auto& item : list) {
    if (p->IsTheItemUnlocked(item.get()) && p->level >= item->levelUnlocked) {
      ItemCustoShop* tile = shown_ == 0 ? firstElement : spawn<ItemCustoShop>(pool, parent);
      if (tile == nullptr) continue;
      tile->gameObject().setActive(true);
      tile->gameObject().setSiblingIndex(shown_);
      tile->Init(item.get());
      if (p->IsTheItemSelected(*item)) selectedItem = tile;
      ++shown_;
    } else if (item->hidden) {
      ++hidden;
    }
  }
  firstElement->gameObject().setActive(shown_ > 0);
  total_ = static_cast<int>(list.size()) - hidden;
  if (custoCounterText != nullptr) custoCounterText->text = std::to_string(shown_) + "/" + std::to_string(total_);
}

void QuickCustoCat::SelectItem(const CommonItemClass* pItem) {
  if (pItem == nullptr) return;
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
