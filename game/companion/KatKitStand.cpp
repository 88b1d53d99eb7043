// The kit stand: showing, trying on and buying the kit on offer.
#include "game/companion/KatKitStand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CatAvatarPrefab.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/companion/ItemManager.h"
#include "game/companion/KatKit.h"
#include "game/companion/KatKitSprites.h"
#include "game/progress/Achievements.h"
#include "game/progress/PlayerInfo.h"
#include "game/sound/ISoundPlayer.h"

namespace game {
namespace {

void setShown(engine::GameObject* pObject, bool pShown) {
  // Null is accepted, so callers can pass a part of the page that was not set.
  if (pObject != nullptr) pObject->setActive(pShown);
}

CustomisationSO& catalogue() { return ItemCatalogues::Instance().customisationSO; }

const CommonItemClass* inCatalogue(const CommonItemClass* pPiece) {
  if (pPiece == nullptr || pPiece->name.empty()) return nullptr;
  // Pieces are matched by name, not by id: the ids used for dressing and saving are those of the
  // catalogue's record.
  return catalogue().getItem(std::string_view(pPiece->name));
}

bool named(const CommonItemClass* pPiece) { return pPiece != nullptr && !pPiece->name.empty(); }

std::string text(const std::string& pKey) { return LanguageManager::Instance().getString(pKey); }

}  // namespace

const CommonItemClass* KatKitStand::shown(const CommonItemClass* pPiece) {
  if (!named(pPiece)) return nullptr;
  const CommonItemClass* live = inCatalogue(pPiece);
  return live != nullptr ? live : pPiece;
}

void KatKitStand::setPrice(int pPrice) {
  // The full price is kept even when no text can be written. isKatKitAvailable must be set before
  // this call, or the text keeps its old content. What is shown is the price after the refund,
  // when there is a profile to ask.
  price = pPrice;
  if (!isKatKitAvailable || priceText == nullptr) return;
  const PlayerInfo* p = livePlayer();
  priceText->text = std::to_string(p != nullptr ? p->getPriceWIthRefund(price) : price);
}

void KatKitStand::openShop() {
  if (!currentKatKit) return;
  const KatKit& kit = *currentKatKit;
  // This also refreshes the price text, which shows the refunded amount rather than kit.price.
  setPrice(kit.price);
  const engine::Color accent = kit.themeStruct.catavatarBackgroundColor;
  if (specialShadow != nullptr) specialShadow->color = accent;
  if (nameText != nullptr) nameText->color = accent;
  writeTexts();
  if (cornerImage != nullptr) {
    cornerImage->sprite = KatKitSprites::find(kit.corner);
    // A kit without a corner picture hides the image instead of leaving the one of an earlier kit.
    cornerImage->gameObject().setActive(cornerImage->sprite != nullptr);
  }
  if (frameImage != nullptr) {
    // The frame is nine-sliced: its ring keeps its width whatever the stand's size.
    frameImage->sprite = nullptr;
    if (engine::render::SpritePtr whole = KatKitSprites::find(kit.frame)) {
      // The border is set on a copy, because the sprite found is shared through the KatKitSprites
      // table and must stay unsliced there.
      auto sliced = std::make_shared<engine::render::Sprite>(*whole);
      // The shorter side decides, so the ring is equally wide all round: a picture of 200 by 100
      // gets 100 * 0.16 = 16 on each side.
      const float border = std::min(sliced->rect.width, sliced->rect.height) * FRAME_BORDER;
      sliced->border = {border, border, border, border};
      frameImage->sprite = sliced;
    }
    frameImage->gameObject().setActive(frameImage->sprite != nullptr);
  }
  const bool owned = isOwned();
  // The mark and the price exclude each other; updateCustoShopButtons sets them again by the same
  // rule.
  setShown(checkmark, owned);
  setShown(priceObject, !owned);
  buildKatKitPicture();
}

void KatKitStand::writeTexts() {
  if (!currentKatKit) return;
  const std::string& name = currentKatKit->name;
  if (nameText != nullptr) nameText->text = text(name);
  // The kit's name is itself a text key, and the two other keys are built from it: "abc" gives
  // "abc_description" and "abc_datelimit".
  if (descriptionText != nullptr) descriptionText->text = text(name + "_description");
  if (datelimitText != nullptr) datelimitText->text = text(name + "_datelimit");
  // update() compares this with the current language and writes the texts again when they differ.
  textsLanguage_ = LanguageManager::Instance().currentLanguage;
}

bool KatKitStand::isThisKatKitAlreadyOwned() const {
  const PlayerInfo* p = livePlayer();
  if (!currentKatKit || p == nullptr) return false;
  const KatKit& kit = *currentKatKit;
  // One unlocked piece is enough. Hat and glasses do not count, and a piece the catalogue does not
  // know cannot count either. The casts give the list a single element type.
  for (const CommonItemClass* piece : {static_cast<const CommonItemClass*>(kit.Box.get()),
                                       static_cast<const CommonItemClass*>(kit.Cat.get()),
                                       static_cast<const CommonItemClass*>(kit.Collar.get()),
                                       static_cast<const CommonItemClass*>(kit.Theme.get())})
    if (const CommonItemClass* live = inCatalogue(piece); live != nullptr && p->IsTheItemUnlocked(live)) return true;
  return false;
}

bool KatKitStand::isOwned() const {
  const PlayerInfo* p = livePlayer();
  if (!currentKatKit || p == nullptr) return false;
  // Without a profile the answer is false, so the stand then shows the price and not the mark.
  return p->isKatKitUnlocked(currentKatKit->number) || isThisKatKitAlreadyOwned();
}

void KatKitStand::dress(CatAvatar& pCat, bool pPreview) {
  // currentKatKit must be set: it is not tested here, and both callers return early without it.
  // With pPreview false, a piece the kit lacks leaves that part of the cat untouched.
  const KatKit& kit = *currentKatKit;
  CustomisationSO& items = catalogue();
  const PlayerInfo* player = livePlayer();
  // A preview shows what the kit lacks from the player's own look.
  if (const CommonItemClass* box = shown(kit.Box.get())) pCat.SetCustomisationBox(box);
  else if (pPreview && player != nullptr) pCat.SetCustomisationBox(items.getItemById(ITEM_TYPE::Boxes, player->boxCustoIndex));
  if (const CommonItemClass* collar = shown(kit.Collar.get())) pCat.SetCustomisationCollar(collar);
  else if (pPreview && player != nullptr)
    pCat.SetCustomisationCollar(items.getItemById(ITEM_TYPE::Collars, player->collarCustoIndex));
  // Unlike box and collar, a missing hat is previewed as the "empty" item and not as the player's
  // own; glasses follow the same rule.
  if (const CommonItemClass* hat = shown(kit.Hat.get())) pCat.SetCustomisationHat(hat);
  else if (pPreview) pCat.SetCustomisationHat(CustomisationSO::FindItem("empty", items.listOfHats));
  if (named(kit.Cat.get())) {
    const CommonItemClass* cat = shown(kit.Cat.get());
    // The record may be a catalogue item that merely shares the name, so its type is tested before
    // the cast to CatClass.
    if (cat->type == ITEM_TYPE::Cats) pCat.SetCustomisationCat(static_cast<const CatClass*>(cat));
  } else if (pPreview) {
    // A kit without a cat is shown on the player's own cat.
    CatClass* own = player != nullptr ? items.getCatById(player->catCustoIndex) : nullptr;
    // The classic cat steps in when there is no profile or its cat id is not in the catalogue.
    pCat.SetCustomisationCat(own != nullptr ? own : items.getCatClass("mewlor_classic", false));
  }
  if (const CommonItemClass* glasses = shown(kit.Glasses.get())) pCat.SetCustomisationGlasses(glasses);
  else if (pPreview) pCat.SetCustomisationGlasses(CustomisationSO::FindItem("empty", items.listOfGlasses));
}

void KatKitStand::buildKatKitPicture() {
  if (!currentKatKit) return;
  // Without a holder of its own, the preview cat is made on the stand's object.
  engine::GameObject* holder = previewHolder != nullptr ? previewHolder : &gameObject();
  // The cat is made once and reused by later calls, which only dress it again.
  if (kitkatShower == nullptr) {
    kitkatShower = makePreviewCat(*holder, 1.1f);
    // A new cat sets its own look when it starts: it is dressed again on the next frame.
    redressPreview_ = true;
  }
  // When no cat could be made, redressPreview_ is already set, so update() tries again on the next
  // frame.
  if (kitkatShower == nullptr) return;
  if (engine::GameObject* cat = kitkatShower->rectTransformParent) {
    engine::RectTransform& t = cat->transform();
    // Both anchors sit in the middle of the parent, so the position below is an offset from its
    // centre.
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.anchoredPosition = {-10, 90};
    cat->setActive(true);
  }
  kitkatShower->AppearAndStopDirect(true);
  kitkatShower->displayDummyHead(false);
  dress(*kitkatShower, true);
  kitkatShower->DisplayBoxAndBody(true);
}

void KatKitStand::tryKit(bool pOn) {
  // The flag is set even when there is no kit. Switching off does nothing more: the main cat is
  // not undressed here.
  isKatKitSelected = pOn;
  if (!pOn || !currentKatKit) return;
  // The page's own selection gives way to the kit.
  if (custoshop != nullptr) {
    if (custoshop->currentItemCustoShop != nullptr) custoshop->currentItemCustoShop->Deselect();
    // This must be cleared along with the tile. update() takes a non-null currentItem for a newly
    // touched tile and would drop the kit's selection on its next run.
    custoshop->currentItem = nullptr;
    custoshop->currentItemCustoShop = nullptr;
  }
  CatAvatar* cat = CatAvatar::Instance;
  if (cat != nullptr) {
    cat->SetDefaultPlayerCat(false);
    // Dressed without the preview's substitutes, after the call above, so the kit's pieces are set
    // last.
    dress(*cat, false);
  }
  // Only a theme already in the catalogue is tried on, since its id is what the hook needs. The
  // false differs from equipKit, which passes true for the kit that was bought.
  if (const CommonItemClass* theme = inCatalogue(currentKatKit->Theme.get())) ICompanionHooks::get().changeTheme(theme->id, false);
  if (cat != nullptr) cat->Speak(text(currentKatKit->name), -1.0f);
  updateCustoShopButtons();
}

void KatKitStand::updateCustoShopButtons() {
  if (!currentKatKit || custoshop == nullptr) return;
  // All three buttons are hidden first, and the choice at the end shows exactly one: select for an
  // owned kit, buy when the refunded price can be paid, buy more otherwise, also without a
  // profile.
  setShown(custoshop->buyButton, false);
  setShown(custoshop->buyMoreButton, false);
  setShown(custoshop->selectButton, false);
  const PlayerInfo* p = livePlayer();
  const int refunded = p != nullptr ? p->getPriceWIthRefund(currentKatKit->price) : currentKatKit->price;
  if (custoshop->nameText != nullptr) {
    custoshop->nameText->gameObject().setActive(true);
    custoshop->nameText->text = text(currentKatKit->name);
  }
  if (custoshop->priceText != nullptr) custoshop->priceText->text = std::to_string(refunded);
  const bool owned = isOwned();
  setShown(checkmark, owned);
  setShown(priceObject, !owned);
  if (owned) setShown(custoshop->selectButton, true);
  else if (p != nullptr && p->CanBuy(refunded)) setShown(custoshop->buyButton, true);
  else setShown(custoshop->buyMoreButton, true);
}

bool KatKitStand::buyCurrentkatkit() {
  PlayerInfo* p = livePlayer();
  if (!currentKatKit || p == nullptr || isOwned()) return false;
  const KatKit& kit = *currentKatKit;
  // Payment comes before any unlocking, so a refused one leaves the kit unbought. The amount is
  // worked out as for the price on the page, so both agree.
  if (!p->Buy(p->getPriceWIthRefund(kit.price))) {
    if (custoshop != nullptr) custoshop->DisplayBuyCoins();
    return false;
  }
  ICompanionHooks::get().analyseBuyCusto("kitkat", kit.name, kit.price, "katkit");
  AchievementManager::Instance().checkAndReplaceAchievement(ACHIEVEMENTS::FASHION_VICTIM, 1);
  ItemManager* manager = ItemManager::Instance();
  p->UnlockKatKit(manager != nullptr && manager->assetVersionNumber > 0 ? manager->assetVersionNumber : kit.number);
  if (manager != nullptr) manager->saveKKBytesFromShopFileToOwnedFile();
  // The pieces go in before equipKit, which looks each one up in the catalogue and skips those it
  // does not find.
  BuyKatKitPiece(kit.Box.get());
  BuyKatKitPiece(kit.Cat.get());
  BuyKatKitPiece(kit.Collar.get());
  if (named(kit.Hat.get())) BuyKatKitPiece(kit.Hat.get());
  BuyKatKitPiece(kit.Theme.get());
  if (named(kit.Glasses.get())) BuyKatKitPiece(kit.Glasses.get());
  equipKit();
  playSound(SOUND_ID::JINGLE_ITEM);
  refreshHeader();
  saveProfile();
  // Last, because isOwned() now sees the unlocked pieces and the buy button gives way to select.
  updateCustoShopButtons();
  return true;
}

void KatKitStand::BuyKatKitPiece(const CommonItemClass* pItem) {
  if (pItem == nullptr || !currentKatKit) return;
  PlayerInfo* p = livePlayer();
  // A piece the catalogue already has is only unlocked. Any other is added first and then looked
  // up again, so that the catalogue's record is the one unlocked, not the kit's.
  if (const CommonItemClass* live = inCatalogue(pItem)) {
    if (p != nullptr) p->Unlock(*live);
    refreshHeader();
    return;
  }
  // An unnamed piece could not be found again by name, so it is not added.
  if (pItem->name.empty()) return;
  ItemManager::addKatKitPiece(*pItem, *currentKatKit);
  if (const CommonItemClass* live = inCatalogue(pItem); live != nullptr && p != nullptr) p->Unlock(*live);
}

void KatKitStand::BuyKatKitPiece(const CatClass* pCat) {
  if (pCat == nullptr || pCat->name.empty()) return;
  PlayerInfo* p = livePlayer();
  // Cats have their own way into the catalogue. A record of another type is not added, and is
  // unlocked only if the catalogue holds its name already.
  if (inCatalogue(pCat) == nullptr && pCat->type == ITEM_TYPE::Cats) ItemManager::addKatKitCat(*pCat);
  if (const CommonItemClass* live = inCatalogue(pCat); live != nullptr && p != nullptr) p->Unlock(*live);
  refreshHeader();
}

void KatKitStand::equipKit() {
  PlayerInfo* p = livePlayer();
  if (!currentKatKit || p == nullptr) return;
  const KatKit& kit = *currentKatKit;
  // Each piece is optional: one that is missing from the kit or the catalogue leaves the player's
  // present choice in place.
  if (const CommonItemClass* box = inCatalogue(kit.Box.get())) p->boxCustoIndex = box->id;
  if (const CommonItemClass* collar = inCatalogue(kit.Collar.get())) p->collarCustoIndex = collar->id;
  if (const CommonItemClass* cat = inCatalogue(kit.Cat.get())) p->catCustoIndex = cat->id;
  if (const CommonItemClass* hat = inCatalogue(kit.Hat.get())) p->hatCustoIndex = hat->id;
  if (const CommonItemClass* glasses = inCatalogue(kit.Glasses.get())) p->glassesCustoIndex = glasses->id;
  // The main cat is told after all five ids are written, so none of them is still the old one at
  // that point.
  if (CatAvatar* cat = CatAvatar::Instance) cat->SetDefaultPlayerCat(true);
  if (const CommonItemClass* theme = inCatalogue(kit.Theme.get())) ICompanionHooks::get().changeTheme(theme->id, true);
  saveProfile();
}

void KatKitStand::update() {
  // The stand's texts follow a language chosen after they were written.
  if (currentKatKit && textsLanguage_ != LanguageManager::Instance().currentLanguage) writeTexts();
  if (redressPreview_) {
    // Cleared before the call, because buildKatKitPicture sets it again when it has to make a cat.
    redressPreview_ = false;
    buildKatKitPicture();
  }
  // A tile touched on the page takes the selection back from the kit.
  if (isKatKitSelected && custoshop != nullptr && custoshop->currentItem != nullptr) {
    isKatKitSelected = false;
    // The toggle is switched off without notifying its listeners, so taking back the selection
    // here does not set off another change.
    if (kitToggle != nullptr) kitToggle->setIsOnWithoutNotify(false);
  }
}

}  // namespace game
