// Announcing a won chest or a reward item.
#include "game/companion/ChestWon.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Masking.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "game/companion/ChestSO.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/companion/ThemesSO.h"

namespace game {

namespace {

void setShown(engine::Component* pComponent, bool pShown) {
  if (pComponent != nullptr) pComponent->gameObject().setActive(pShown);
}

}  // namespace

// The mask starts again from nothing at each call and bounces out to a pSize square over
// MASK_SECONDS. The background and the chest are its children, so they come into view as it grows.
void ChestWon::growMask(float pSize) {
  if (maskImage == nullptr) return;
  engine::GameObject* mask = &maskImage->gameObject();
  // A growth still running from an earlier call is stopped first, or two tweens would write the
  // same size. It is found by the target that setTarget gives the tween below.
  engine::tween::kill(mask);
  mask->transform().sizeDelta = {0, 0};
  engine::tween::size(mask, {pSize, pSize}, MASK_SECONDS).setEase(engine::Ease::OutBounce).setTarget(mask);
}

// Without a header picture the square falls back to the theme's flat colour; with one, the tint is
// white so that the picture keeps its own colours. A pSize of zero or less leaves the size as it
// was.
void ChestWon::setBackground(float pSize) {
  if (bgImage == nullptr) return;
  bgImage->sprite = CompanionArt::sprite(liveTheme().headerSprite);
  bgImage->color = bgImage->sprite ? engine::Color::white() : liveTheme().catavatarBackgroundColor;
  if (pSize > 0) bgImage->gameObject().transform().sizeDelta = {pSize, pSize};
}

// Undoes what InitItem may have left on the same panel: the tile and its equip button are hidden,
// and the chest button takes clicks again.
void ChestWon::Init(int pChestKind) {
  kind_ = pChestKind;
  if (reward != nullptr) {
    reward->gameObject().setActive(false);
    setShown(reward->equipButton, false);
  }
  if (ChestButton != nullptr) ChestButton->interactable = true;
  if (chestImage != nullptr) {
    std::string picture;
    // The kind is used as an index first. With three pictures, kind 2 takes the last of them,
    // while kind 3 or -1 goes to the catalogue; if that has no such chest either, the path stays
    // empty.
    if (pChestKind >= 0 && pChestKind < static_cast<int>(chestImagesTypes.size()))
      picture = chestImagesTypes[static_cast<std::size_t>(pChestKind)];
    else if (const ChestClass* chest = ItemCatalogues::Instance().chestSO.getChest(pChestKind))
      picture = chest->closeSprite;
    chestImage->sprite = CompanionArt::sprite(picture);
    chestImage->gameObject().setActive(true);
  }
  setBackground(CHEST_MASK_SIZE);
  growMask(CHEST_MASK_SIZE);
}

// The counterpart of Init: kind_ becomes -1 and the chest button is turned off, which also makes
// OpenChest return early. An unknown name hides the tile, yet the background and the mask still
// appear.
void ChestWon::InitItem(const std::string& pItemName) {
  kind_ = -1;
  if (ChestButton != nullptr) ChestButton->interactable = false;
  setShown(chestImage, false);
  const CommonItemClass* item = ItemCatalogues::Instance().customisationSO.getItem(pItemName);
  if (reward != nullptr) {
    reward->gameObject().setActive(item != nullptr);
    if (item != nullptr) {
      reward->Init(item);
      reward->DisplayDetailedInfo(true);
      setShown(reward->equipButton, true);
    }
  }
  setBackground(REWARD_BACKGROUND_SIZE);
  growMask(REWARD_MASK_SIZE);
}

void ChestWon::showChestAndCat() {
  if (chestImage != nullptr && !chestImage->gameObject().activeSelf()) chestImage->gameObject().setActive(true);
  if (maskImage != nullptr && !maskImage->gameObject().activeSelf()) maskImage->gameObject().setActive(true);
}

// The button state is checked here too, so a direct call while a reward item is shown does
// nothing.
void ChestWon::OpenChest() {
  if (ChestButton != nullptr && !ChestButton->interactable) return;
  ICompanionHooks::get().displayChestsOnQuickOption();
}

// The background and the chest hang under the mask and are clipped by it. The reward tile is a
// child of pParent instead, so it shows at full size whatever the mask's current size.
ChestWon* makeChestWon(engine::GameObject& pParent, engine::Vec2 pCentre) {
  auto* won = pParent.addComponent<ChestWon>();
  engine::GameObject* mask = engine::ui::createRect(pParent, "Mask", {0.5f, 0.5f}, pCentre, {0, 0});
  mask->addComponent<engine::ui::RectMask>();
  won->maskImage = engine::ui::addImage(*mask, nullptr, engine::Color(1, 1, 1, 0.01f));
  engine::GameObject* background = engine::ui::createRect(*mask, "Background", {0.5f, 0.5f}, {0, 0},
                                                          {ChestWon::CHEST_MASK_SIZE, ChestWon::CHEST_MASK_SIZE});
  won->bgImage = engine::ui::addImage(*background, nullptr);
  won->bgImage->raycastTarget = false;
  engine::GameObject* chest = engine::ui::createRect(*mask, "Chest", {0.5f, 0.5f}, {0, 0}, {320, 320});
  won->chestImage = engine::ui::addImage(*chest, nullptr);
  won->chestImage->preserveAspect = true;
  won->ChestButton = chest->addComponent<engine::ui::Button>();
  won->ChestButton->targetGraphic = won->chestImage;
  // The listener holds a Ref and tests it at each click, so a click that comes after the panel is
  // gone is ignored.
  engine::Ref<ChestWon> ref(won);
  won->ChestButton->onClick.addListener([ref] {
    if (ChestWon* w = ref.get()) w->OpenChest();
  });
  engine::GameObject* tile = pParent.createChild("Reward");
  makeItemTile(*tile);
  tile->transform().anchoredPosition = pCentre;
  won->reward = tile->getComponent<ItemCustoShop>();
  tile->setActive(false);
  // Filled in catalogue order, which is the order Init indexes by kind.
  for (const ChestClass& c : ItemCatalogues::Instance().chestSO.listOfChests) won->chestImagesTypes.push_back(c.closeSprite);
  return won;
}

}  // namespace game
