// The customisation page: the offer, trying items on, buying and equipping.
#include "game/companion/CustomisationShopScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CompanionRandom.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/progress/Achievements.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// Draws a random offer of item names and runs the page that shows it. Each time the page is
// enabled, InitOnlineShop builds a new offer and its tiles, and then a tile is selected if one
// fits. SelectItem records the item and its tile, tries the item on and picks the button to show.
// BuySelectedItem and ValidSelectItem act on that recorded pair and meet in ValidSelectedItem,
// which equips and saves. Disabling the page gives the tiles back and restores the profile's look.
std::vector<std::string> buildShopOffer(const CustomisationSO& pItems) {
  std::vector<std::string> offer;
  // The page finds items by name alone, so a second entry of a name would only show the same item
  // again.
  auto add = [&offer](const std::string& pName) {
    if (std::find(offer.begin(), offer.end(), pName) == offer.end()) offer.push_back(pName);
  };
  for (const CustomisationSO::ItemList* list :
       {&pItems.listOfHats, &pItems.listOfCollars, &pItems.listOfAnimations, &pItems.listOfCoins, &pItems.listOfMagicBrushes,
        &pItems.listOfFood, &pItems.listOfThemes, &pItems.listOfCats, &pItems.listOfBoxes, &pItems.listOfGlasses}) {
    const int n = static_cast<int>(list->size());
    // From four items on, three neighbours from a random start are different entries; with n = 5
    // and r = 4 they are 4, 0 and 1. Shorter lists are offered whole.
    if (n >= 4) {
      const int r = CompanionRandom::below(n);
      for (int k = 0; k < 3; ++k) add((*list)[static_cast<std::size_t>((r + k) % n)]->name);
    } else {
      for (int k = 0; k < n; ++k) add((*list)[static_cast<std::size_t>(k)]->name);
    }
  }
  return offer;
}

namespace {

void setShown(engine::GameObject* pObject, bool pShown) {
  if (pObject != nullptr) pObject->setActive(pShown);
}

bool isEquipped(const PlayerInfo& pPlayer, const CommonItemClass& pItem) {
  switch (pItem.type) {
    case ITEM_TYPE::Cats: return pPlayer.catCustoIndex == pItem.id;
    case ITEM_TYPE::Collars: return pPlayer.collarCustoIndex == pItem.id;
    case ITEM_TYPE::Hats: return pPlayer.hatCustoIndex == pItem.id;
    case ITEM_TYPE::Boxes: return pPlayer.boxCustoIndex == pItem.id;
    case ITEM_TYPE::Glasses: return pPlayer.glassesCustoIndex == pItem.id;
    default: return false;
  }
}

}  // namespace

// Only the screen still registered clears the pointer; one that a newer screen has replaced must
// not wipe the newer one's entry.
CustomisationShopScreen::~CustomisationShopScreen() {
  if (Instance == this) Instance = nullptr;
}

void CustomisationShopScreen::awake() { Instance = this; }

void CustomisationShopScreen::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CustomisationShopScreen::onEnable() {
  InitOnlineShop();
  if (currentItem != nullptr) {
    // The remembered tile may have been given back; pick the tile that now shows the item.
    ItemCustoShop* tile = nullptr;
    for (ItemCustoShop* t : tiles())
      if (t->communItem == currentItem) tile = t;
    if (tile != nullptr) SelectItem(currentItem, tile);
  } else {
    // A first visit opens on the first item the player's level allows (else the first item), so
    // its name, price and buy button are there at once.
    const PlayerInfo* p = livePlayer();
    // At level 3, with tiles that need levels 5, 2 and 1, first is the first tile and allowed is
    // the second, which gets selected.
    ItemCustoShop* first = nullptr;
    ItemCustoShop* allowed = nullptr;
    for (ItemCustoShop* t : tiles()) {
      if (t->communItem == nullptr) continue;
      if (first == nullptr) first = t;
      if (allowed == nullptr && p != nullptr && p->level >= t->communItem->levelUnlocked) allowed = t;
    }
    if (ItemCustoShop* t = allowed != nullptr ? allowed : first) SelectItem(t->communItem, t);
  }
}

void CustomisationShopScreen::onDisable() {
  giveTilesBack();
  if (CatAvatar* cat = CatAvatar::Instance) cat->SetDefaultPlayerCat(true);
  // SelectItem may have shown another theme, so the profile's own one is put back.
  if (const PlayerInfo* p = livePlayer()) ICompanionHooks::get().changeTheme(p->themeIndex, false);
}

// listOfObjectsToRemove holds plain pointers to the spawned tiles, so it is emptied along with
// them. firstElement is not spawned and stays.
void CustomisationShopScreen::giveTilesBack() {
  despawnAll();
  listOfObjectsToRemove.clear();
}

std::vector<ItemCustoShop*> CustomisationShopScreen::tiles() const {
  std::vector<ItemCustoShop*> out;
  if (firstElement == nullptr) return out;
  engine::GameObject* parent = firstElement->gameObject().parent();
  if (parent == nullptr) return out;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* c = parent->child(i);
    if (!c->activeSelf()) continue;
    if (auto* t = c->getComponent<ItemCustoShop>()) out.push_back(t);
  }
  return out;
}

void CustomisationShopScreen::InitOnlineShop() {
  ICompanionHooks& hooks = ICompanionHooks::get();
  hooks.showBanner("0");
  hooks.requestInterstitial();
  PlayerInfo* p = livePlayer();
  if (p == nullptr || firstElement == nullptr) return;
  setShown(buyButton, false);
  setShown(buyMoreButton, false);
  setShown(selectButton, false);
  if (nameText != nullptr) nameText->gameObject().setActive(false);
  setShown(themeGroup, false);
  hooks.changeTheme(p->themeIndex, false);
  if (CatAvatar* cat = CatAvatar::Instance) {
    if (!cat->IsDisplayed()) cat->MoveToLeftTopCornerShop();
    cat->SetDefaultPlayerCat(true);
  }
  // Without this, a second call would put new tiles beside the old ones.
  giveTilesBack();
  CustomisationSO& items = ItemCatalogues::Instance().customisationSO;
  offer_ = buildShopOffer(items);
  engine::GameObject* parent = firstElement->gameObject().parent();
  engine::ObjectPool& pool = gameObject().scene().engine().service<engine::Pools>().pool("ItemCustoShop", makeItemTile);
  // Counts tiles placed, not names read, so skipped names leave no gap and the first item found
  // goes to firstElement.
  int position = 0;
  for (const std::string& name : offer_) {
    const CommonItemClass* item = items.getItem(name);
    // The offer also draws on animations, coins and brushes, which this lookup by name does not
    // search.
    if (item == nullptr) continue;
    ItemCustoShop* tile = firstElement;
    if (position > 0) {
      tile = spawn<ItemCustoShop>(pool, parent);
      if (tile == nullptr) continue;
      listOfObjectsToRemove.push_back(&tile->gameObject());
    }
    tile->gameObject().setActive(true);
    tile->gameObject().transform().localScale = {1, 1};
    tile->gameObject().setSiblingIndex(position);
    tile->Init(item);
    ++position;
  }
  firstElement->gameObject().setActive(position > 0);
}

void CustomisationShopScreen::SelectItem(const CommonItemClass* pItem, ItemCustoShop* pTile) {
  PlayerInfo* p = livePlayer();
  if (pItem == nullptr || p == nullptr) return;
  ICompanionHooks& hooks = ICompanionHooks::get();
  CatAvatar* cat = CatAvatar::Instance;
  if (cat != nullptr) cat->SetDefaultPlayerCat(false);
  // The theme goes back to the profile's before the item is tried, so a previewed theme does not
  // stay on when a hat is picked next.
  hooks.changeTheme(p->themeIndex, false);
  currentItem = pItem;
  currentItemCustoShop = pTile;
  setShown(buyButton, false);
  setShown(buyMoreButton, false);
  setShown(selectButton, false);
  // The item's name is on the page beside the cat; a speech bubble would cover it.
  const std::string display = LanguageManager::Instance().getString(pItem->name);
  if (pItem->type != ITEM_TYPE::Themes) {
    setShown(themeGroup, false);
    if (buttonThemeImage != nullptr) buttonThemeImage->color = liveTheme().buttonColor;
    if (cat != nullptr) cat->wear(*pItem);
  } else {
    hooks.changeTheme(pItem->id, false);
  }
  const bool owned = p->IsTheItemUnlocked(pItem);
  // The same refunded price decides the button, fills the label and is charged by BuySelectedItem,
  // so the three agree.
  const int price = p->getPriceWIthRefund(pItem->price);
  // The tile shows a lock below the item's level; such an item cannot be bought yet.
  const bool locked = p->level < pItem->levelUnlocked;
  // One button at most is shown, as all three were hidden above. An item for level 5 shows none at
  // level 2, and neither does an owned hat that is already worn.
  if (!owned && !locked && p->CanBuy(price)) setShown(buyButton, true);
  else if (!owned && !locked) setShown(buyMoreButton, true);
  else if (owned && !isEquipped(*p, *pItem)) setShown(selectButton, true);
  if (nameText != nullptr) {
    nameText->gameObject().setActive(true);
    nameText->text = display;
  }
  if (priceText != nullptr) priceText->text = std::to_string(price);
}

bool CustomisationShopScreen::BuySelectedItem() {
  PlayerInfo* p = livePlayer();
  if (p == nullptr || currentItem == nullptr) return false;
  const CommonItemClass& item = *currentItem;
  // Ownership and level are checked again here, so the result does not depend on which button was
  // visible.
  if (p->IsTheItemUnlocked(&item)) return false;
  if (p->level < item.levelUnlocked) {
    engine::logWarning("item " + item.name + " is locked until level " + std::to_string(item.levelUnlocked));
    return false;
  }
  // Payment comes before the achievement, the unlock and the save, so a refused one reaches none
  // of them and leads to the coin page.
  if (!p->Buy(p->getPriceWIthRefund(item.price))) {
    DisplayBuyCoins();
    return false;
  }
  ICompanionHooks::get().analyseBuyCusto(itemTypeName(item.type), item.name, item.price,
                                         rarityName(item.rarity));
  AchievementManager::Instance().checkAndReplaceAchievement(ACHIEVEMENTS::FASHION_VICTIM, 1);
  p->Unlock(item);
  // The new item is worn at once; its jingle stands for both.
  ValidSelectedItem(currentItemCustoShop);
  playSound(SOUND_ID::JINGLE_ITEM);
  refreshHeader();
  setShown(buyButton, false);
  if (currentItemCustoShop != nullptr) currentItemCustoShop->UpdateDisplay(&item);
  saveProfile();
  return true;
}

// BuySelectedItem calls ValidSelectedItem directly instead, because this method would add the
// equip jingle to the purchase one.
void CustomisationShopScreen::ValidSelectItem() {
  if (currentItem == nullptr) return;
  ValidSelectedItem(currentItemCustoShop);
  playSound(SOUND_ID::JINGLE_EQUIP);
}

void CustomisationShopScreen::ValidSelectedItem(ItemCustoShop* pTile) {
  if (currentItem == nullptr) return;
  equipItem(*currentItem);
  if (currentItem->type != ITEM_TYPE::Themes && CatAvatar::Instance != nullptr) CatAvatar::Instance->BeHappyOnce();
  // Equipping one item can take another off, so all tiles are redrawn. pTile is marked after the
  // loop, so the redraw cannot undo its mark.
  for (ItemCustoShop* t : tiles())
    if (t->communItem != nullptr) t->UpdateDisplay(t->communItem);
  if (pTile != nullptr) pTile->DisplaySelectItem();
  setShown(selectButton, false);
  saveProfile();
}

void CustomisationShopScreen::DisplayBuyCoins() {
  // Calling an empty std::function throws, so an unset callback is skipped.
  if (displayBuyCoins) displayBuyCoins();
}

int CustomisationShopScreen::getCurrentItemPrice() const {
  const PlayerInfo* p = livePlayer();
  // Nothing selected gives 0. Without a profile there is no refund to work out, so the list price
  // is returned.
  if (currentItem == nullptr) return 0;
  return p != nullptr ? p->getPriceWIthRefund(currentItem->price) : currentItem->price;
}

}  // namespace game
