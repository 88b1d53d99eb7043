// The cat-and-hat offer.
#include "game/companion/CustomInAppAdsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/progress/PlayerInfo.h"

namespace game {

namespace {

// A missing picture is made fully transparent, since an image without a sprite would otherwise
// keep its former tint.
void picture(engine::ui::Image* pImage, const std::string& pPath) {
  if (pImage == nullptr) return;
  pImage->sprite = CompanionArt::sprite(pPath);
  pImage->color = pImage->sprite ? engine::Color::white() : engine::Color(1, 1, 1, 0);
}

void setShown(engine::GameObject* pObject, bool pShown) {
  if (pObject != nullptr) pObject->setActive(pShown);
}

// The first item of the list a player at their level can have and lacks.
const CommonItemClass* firstMissing(const CustomisationSO::ItemList& pList, const PlayerInfo& pPlayer) {
  // List order decides which item is offered. Hidden items and those with a price of zero are
  // passed over, as are items above the player's level.
  for (const auto& item : pList)
    if (!item->hidden && item->levelUnlocked <= pPlayer.level && item->price > 0 && !pPlayer.IsTheItemUnlocked(item.get()))
      return item.get();
  return nullptr;
}

}  // namespace

void CustomInAppAdsHandler::setHat(const CommonItemClass* pItem) {
  if (pItem == nullptr) return;
  picture(hat, pItem->sprite);
  hatId = pItem->name;
}

// Null keeps the cat set before. The name is stored even if some pictures are missing, and
// offering() looks only at the names.
void CustomInAppAdsHandler::setCat(const CatClass* pCat) {
  if (pCat == nullptr) return;
  picture(head, pCat->cat);
  picture(nose, pCat->nose);
  picture(ear_L, pCat->ear_l);
  picture(ear_R, pCat->ear_r);
  catId = pCat->name;
}

// The old offer is forgotten first, so every early return leaves no pair behind. The result comes
// from offering() because setCat ignores a null cat record, which would leave catId empty.
bool CustomInAppAdsHandler::offerNextPair() {
  forget();
  const PlayerInfo* p = livePlayer();
  if (p == nullptr) return false;
  CustomisationSO& items = ItemCatalogues::Instance().customisationSO;
  const CommonItemClass* cat = firstMissing(items.listOf(ITEM_TYPE::Cats), *p);
  const CommonItemClass* newHat = firstMissing(items.listOf(ITEM_TYPE::Hats), *p);
  if (cat == nullptr || newHat == nullptr) return false;
  setCat(items.getCatClass(cat->name, false));
  setHat(newHat);
  return offering();
}

// Does not choose a pair itself: offerNextPair, or setCat and setHat, must come before it, or the
// buy button stays hidden.
void CustomInAppAdsHandler::activatePopup() {
  gameObject().setActive(true);
  if (CatAvatar::Instance != nullptr) CatAvatar::Instance->Disappear();
  setShown(buyButton, offering());
}

// Brings the main cat back and clears the offer, so a new pair has to be set before the popup can
// sell again.
void CustomInAppAdsHandler::closePopup() {
  if (CatAvatar::Instance != nullptr) CatAvatar::Instance->Appear(0.0f);
  forget();
  setShown(buyButton, false);
  gameObject().setActive(false);
}

void CustomInAppAdsHandler::BuyTheCusto() {
  if (!offering()) {
    closePopup();
    return;
  }
  // Copied because closePopup below clears both names, while the success action may run later. The
  // action captures only these copies, so it does not depend on the popup still existing.
  const std::string cat = catId, newHat = hatId;
  setShown(buyButton, false);
  // Paid with a rewarded video: the pair is granted only when it has been watched to its end.
  ICompanionHooks::get().showReward([cat, newHat] {
    // The player is fetched when the video ends, not when the button is pressed.
    PlayerInfo* p = livePlayer();
    if (p == nullptr) return;
    CustomisationSO& items = ItemCatalogues::Instance().customisationSO;
    // The cast gives both entries one pointer type, as the braced list needs. Each name is looked
    // up again, and one that is no longer found is skipped without holding back the other.
    for (const CommonItemClass* item : {static_cast<const CommonItemClass*>(items.getCatClass(cat, false)), items.getItem(newHat)})
      if (item != nullptr) {
        p->Unlock(*item);
        equipItem(*item);
      }
    // One save after the loop covers both items.
    saveProfile();
    refreshHeader();
  });
  // The popup closes without waiting for the video's result. With the default hooks the pair has
  // already been granted by this point.
  closePopup();
}

void CustomInAppAdsHandler::Purchase() { engine::logInfo("purchase"); }

void CustomInAppAdsHandler::forget() {
  catId.clear();
  hatId.clear();
}

}  // namespace game
