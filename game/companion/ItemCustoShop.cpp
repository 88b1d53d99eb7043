// Item tiles: their look for each kind of item and the granting of chest drops.
#include "game/companion/ItemCustoShop.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CatAvatarPrefab.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CompanionRandom.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/QuickCustoCat.h"
#include "game/progress/PlayerInfo.h"
#include "game/sound/SoundElement.h"
#include "game/sound/ISoundPlayer.h"

namespace game {
namespace {

using Colour = engine::Color;
using engine::GameObject;
using engine::Vec2;

// Shared by the price, item name and quantity labels; the coins label and the "new" label use
// their own colours.
constexpr Colour INK = Colour::fromHex(0x4B3A3A);

// Anchors the child at the middle of its parent, so pPosition is an offset from the parent's
// centre. The coin in makeItemTile calls createRect directly because it hangs on the left edge
// instead.
GameObject* rect(GameObject& pParent, const char* pName, Vec2 pPosition, Vec2 pSize) {
  return engine::ui::createRect(pParent, pName, {0.5f, 0.5f}, pPosition, pSize);
}

// Long texts stay on one line and shrink to fit rather than wrap, down to 60% of the asked size:
// the price, asked at 44, may go down to 26.4. The text starts empty and is filled by
// UpdateDisplay or DisplayDetailedInfo.
engine::ui::Text* label(GameObject& pParent, const char* pName, Vec2 pPosition, Vec2 pSize, float pFontSize, Colour pColor) {
  GameObject* o = rect(pParent, pName, pPosition, pSize);
  engine::ui::Text* t = engine::ui::addText(*o, "", pFontSize, pColor);
  t->wrap = false;
  t->bestFit = true;
  t->bestFitMinSize = pFontSize * 0.6f;
  t->bestFitMaxSize = pFontSize;
  return t;
}

// Null is accepted, so a tile built without some of its parts can still go through Init and the
// display methods.
void setShown(GameObject* pObject, bool pShown) {
  if (pObject != nullptr) pObject->setActive(pShown);
}
// For components such as Image and Text: switches the whole object that carries the component,
// children included. A GameObject pointer picks the plain overload above, since a non-template
// wins over an equally good template.
template <typename T>
void setShown(T* pComponent, bool pShown) {
  if (pComponent != nullptr) pComponent->gameObject().setActive(pShown);
}

}  // namespace

// Builds the objects in one pass and stores the pointers the tile's methods use later. Decorations
// get raycastTarget off so that touches meant for the tile or the equip button are not caught by
// pictures lying over them.
void makeItemTile(GameObject& pObject) {
  pObject.transform().setFixedSize({ItemCustoShop::TILE_WIDTH, ItemCustoShop::TILE_HEIGHT});
  auto* tile = pObject.addComponent<ItemCustoShop>();
  // Tile borders of 100 px drawn at 56 units.
  tile->backgroundImage = engine::ui::addImage(pObject, CompanionArt::sliced("sprites/ui/widgets/tile.png", 100, 178),
                                               Colour::white(), engine::ui::Image::Type::Sliced);
  GameObject* rarity = engine::ui::createStretched(pObject, "Rarity");
  tile->rarityGFX = engine::ui::addImage(*rarity, nullptr, Colour::white(), engine::ui::Image::Type::Sliced);
  tile->rarityGFX->raycastTarget = false;

  GameObject* picture = rect(pObject, "Picture", {0, 34}, {210, 210});
  tile->defaultSprite = engine::ui::addImage(*picture, nullptr);
  tile->defaultSprite->preserveAspect = true;
  tile->defaultSprite->raycastTarget = false;
  // An empty mount point. makePreviewCat looks it up by the name "Preview", so renaming it here
  // would put the cat directly on the tile.
  rect(pObject, "Preview", {0, 0}, {10, 10});

  GameObject* theme = rect(pObject, "Theme", {0, 34}, {200, 200});
  tile->themeGroup = theme;
  // Position and size of each swatch, in the order Init fills them: light colour, button colour,
  // dark colour, header picture. Changing the order here means changing the indices there.
  const std::array<std::pair<Vec2, Vec2>, 4> parts = {{{{0, -6}, {196, 188}}, {{52, -52}, {64, 64}}, {{0, 36}, {196, 40}}, {{0, 74}, {196, 48}}}};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    GameObject* part = rect(*theme, ("Swatch" + std::to_string(i)).c_str(), parts[i].first, parts[i].second);
    // Swatch 1 gets a round sprite now and swatch 3 gets the theme's header sprite in Init; 0 and
    // 2 stay plain coloured rectangles.
    tile->themeSprites[i] = engine::ui::addImage(*part, i == 1 ? CompanionArt::sprite("sprites/ui/widgets/button_round.png") : nullptr);
    tile->themeSprites[i]->raycastTarget = false;
  }

  GameObject* price = rect(pObject, "Price", {0, -122}, {250, 64});
  tile->priceGroup = price;
  GameObject* coin = engine::ui::createRect(*price, "Coin", {0, 0.5f}, {30, 0}, {54, 54});
  engine::ui::addImage(*coin, CompanionArt::sprite("sprites/ui/icons/coin.png"))->raycastTarget = false;
  tile->priceText = label(*price, "Amount", {30, 0}, {180, 60}, 44, INK);

  // Sits at the same height as the price group, so the two must not be shown together;
  // DisplayDetailedInfo hides the price before it shows the name.
  tile->nameText = label(pObject, "Name", {0, -122}, {270, 56}, 36, INK);
  tile->qtyText = label(pObject, "Quantity", {78, -48}, {130, 56}, 46, INK);
  tile->coinsText = label(pObject, "Coins", {0, -48}, {220, 56}, 46, Colour::fromHex(0xE0A100));

  GameObject* selected = rect(pObject, "Selected", {112, 134}, {76, 76});
  tile->selectedSprite = engine::ui::addImage(*selected, CompanionArt::sprite("sprites/ui/widgets/selected_badge.png"));
  tile->selectedSprite->raycastTarget = false;
  GameObject* lock = rect(pObject, "Lock", {-112, 134}, {70, 70});
  tile->lockedSprite = engine::ui::addImage(*lock, CompanionArt::sprite("sprites/ui/icons/lock.png"));
  tile->lockedSprite->raycastTarget = false;

  GameObject* isNew = rect(pObject, "New", {0, 160}, {210, 84});
  engine::ui::addImage(*isNew, CompanionArt::sprite("sprites/ui/widgets/label_new.png"))->raycastTarget = false;
  tile->isNewLabel = isNew;
  tile->isNewText = label(*isNew, "Text", {0, 4}, {170, 56}, 36, Colour::white());

  // Hangs directly under the tile: the centre at -212 plus half the height of 84 puts its top edge
  // at -170, which is the bottom edge of a tile 340 high.
  GameObject* equip = rect(pObject, "Equip", {0, -212}, {200, 84});
  auto* equipImage = engine::ui::addImage(*equip, CompanionArt::sliced("sprites/ui/widgets/button_pill.png", 112, 260),
                                          Colour::fromHex(0x7FD6B0), engine::ui::Image::Type::Sliced);
  GameObject* equipIcon = rect(*equip, "Icon", {0, 0}, {60, 60});
  engine::ui::addImage(*equipIcon, CompanionArt::sprite("sprites/ui/icons/wardrobe.png"))->raycastTarget = false;
  tile->equipButton = equip->addComponent<engine::ui::Button>();
  addClickSound(*equip);
  tile->equipButton->targetGraphic = equipImage;
  tile->equipButton->onClick.addListener([tile] { tile->Equip(); });

  tile->touchToggle = pObject.addComponent<engine::ui::Toggle>();
  tile->touchToggle->targetGraphic = tile->backgroundImage;
  tile->touchToggle->onValueChanged.addListener([tile](bool on) { tile->Action(on); });

  // The optional parts start hidden. Init, UpdateDisplay and DisplayDetailedInfo switch on what an
  // item needs, so a part added here should start hidden as well.
  for (GameObject* o : {theme, price, isNew, equip}) o->setActive(false);
  for (engine::ui::Text* t : {tile->nameText, tile->qtyText, tile->coinsText}) t->gameObject().setActive(false);
  tile->selectedSprite->gameObject().setActive(false);
  tile->lockedSprite->gameObject().setActive(false);
  rarity->setActive(false);
}

// Reaching the level is enough: an item with levelUnlocked 5 is locked at level 4 and open at
// level 5. Without an item or a profile the answer is false, so no lock is drawn.
bool ItemCustoShop::isLocked() const {
  const PlayerInfo* p = livePlayer();
  return communItem != nullptr && p != nullptr && p->level < communItem->levelUnlocked;
}

// Builds the cat at the first wearable item and keeps it, so a tile that is initialised again
// reuses the same avatar. Without a "Preview" child the cat goes on the tile itself.
void ItemCustoShop::makePreviewCat() {
  if (catavatar != nullptr) return;
  GameObject* at = gameObject().find("Preview");
  catavatar = game::makePreviewCat(at != nullptr ? *at : gameObject(), 0.62f);
}

// Binds the tile to a catalogue item and may be called again with another one: it hides the cat,
// picture and theme group first, then shows the one that suits the type. The item is kept by
// pointer, so it must outlive its use by the tile. Null clears the item and the granted amount but
// leaves the last look on screen.
void ItemCustoShop::Init(const CommonItemClass* pItem) {
  communItem = pItem;
  granted_ = 0;
  if (pItem == nullptr) return;
  const CustomisationSO& so = ItemCatalogues::Instance().customisationSO;
  // Boxes can be equipped but are not counted here, so they are shown by their icon and not on a
  // preview cat.
  const bool worn = pItem->type == ITEM_TYPE::Cats || pItem->type == ITEM_TYPE::Collars || pItem->type == ITEM_TYPE::Hats ||
                    pItem->type == ITEM_TYPE::Glasses;
  if (worn) makePreviewCat();
  if (catavatar != nullptr && catavatar->rectTransformParent != nullptr) {
    engine::RectTransform& t = catavatar->rectTransformParent->transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    // The head, which the preview shows, sits above the middle of the avatar canvas.
    t.anchoredPosition = {0, 6};
    // Hidden even when the new item is not wearable, because the tile may still hold a cat from an
    // earlier item.
    catavatar->rectTransformParent->setActive(false);
  }
  setShown(defaultSprite, false);
  setShown(themeGroup, false);

  if (pItem->type == ITEM_TYPE::Themes) {
    setShown(themeGroup, true);
    const ThemeStruct& theme = ItemCatalogues::Instance().themesSO.getThemeStruct(pItem->name);
    if (themeSprites[0] != nullptr) themeSprites[0]->color = theme.lightColor;
    if (themeSprites[1] != nullptr) themeSprites[1]->color = theme.buttonColor;
    if (themeSprites[2] != nullptr) themeSprites[2]->color = theme.darkColor;
    if (themeSprites[3] != nullptr) {
      themeSprites[3]->color = Colour::white();
      themeSprites[3]->sprite = CompanionArt::sprite(theme.headerSprite);
    }
  } else if (worn && catavatar != nullptr) {
    catavatar->rectTransformParent->setActive(true);
    const bool isCat = pItem->type == ITEM_TYPE::Cats;
    // Only cat items show the cat itself. Collars, hats and glasses use the dummy head and the
    // "dummy_cat" record, so that the accessory stands out.
    catavatar->AppearAndStopDirect(isCat);
    catavatar->displayDummyHead(!isCat);
    // Switched on for all wearables first, then off again for cats, hats and glasses. Collars rely
    // on this line, since their case does not show the collar itself.
    setShown(catavatar->collar, true);
    auto* items = const_cast<CustomisationSO*>(&so);
    CatClass* dummy = items->getCatClass("dummy_cat", false);
    // Taking a hat or glasses off means wearing the record called "empty" of that list. Each case
    // below sets both slots, so nothing stays on from the item shown before.
    const CommonItemClass* empty = CustomisationSO::FindItem("empty", so.listOfHats);
    const CommonItemClass* noGlasses = CustomisationSO::FindItem("empty", so.listOfGlasses);
    switch (pItem->type) {
      case ITEM_TYPE::Cats:
        catavatar->AffectRandomAnimation();
        catavatar->SetCustomisationCat(static_cast<const CatClass*>(pItem));
        setShown(catavatar->collar, false);
        catavatar->SetCustomisationGlasses(noGlasses);
        catavatar->SetCustomisationHat(empty);
        break;
      case ITEM_TYPE::Collars:
        catavatar->SetCustomisationCat(dummy);
        catavatar->SetCustomisationCollar(pItem);
        catavatar->SetCustomisationGlasses(noGlasses);
        catavatar->SetCustomisationHat(empty);
        break;
      case ITEM_TYPE::Hats:
        catavatar->SetCustomisationCat(dummy);
        setShown(catavatar->collar, false);
        catavatar->SetCustomisationGlasses(noGlasses);
        catavatar->SetCustomisationHat(pItem);
        break;
      default:  // glasses
        catavatar->SetCustomisationCat(dummy);
        setShown(catavatar->collar, false);
        setShown(catavatar->nose, true);
        catavatar->SetCustomisationHat(empty);
        catavatar->SetCustomisationGlasses(pItem);
        break;
    }
  } else {
    setShown(defaultSprite, true);
    if (defaultSprite != nullptr) {
      defaultSprite->sprite = CompanionArt::sprite(so.iconOf(*pItem));
      // An Image without a sprite would be drawn as a plain white rectangle, so a missing icon is
      // made fully transparent.
      defaultSprite->color = defaultSprite->sprite ? Colour::white() : Colour(1, 1, 1, 0);
    }
  }
  // The lock is set here and not in UpdateDisplay, so a level gained while the tile is on screen
  // shows after the next Init.
  setShown(lockedSprite, isLocked());
  UpdateDisplay(pItem);
}

// Refreshes what depends on the profile: price, owned mark, selection colour and rarity frame. It
// reads pItem and not communItem, and is safe to repeat after a purchase or an equip. Without a
// profile the item counts as not owned and shows its plain price.
void ItemCustoShop::UpdateDisplay(const CommonItemClass* pItem) {
  if (pItem == nullptr) return;
  const PlayerInfo* p = livePlayer();
  const bool owned = p != nullptr && p->IsTheItemUnlocked(pItem);
  if (priceText != nullptr) priceText->text = std::to_string(p != nullptr ? p->getPriceWIthRefund(pItem->price) : pItem->price);
  setShown(priceGroup, !owned);
  // The badge and the price exclude each other. The badge means owned; its colour tells whether
  // the item is also selected, white for owned and the theme's completion colour for selected.
  setShown(selectedSprite, owned);
  if (selectedSprite != nullptr)
    selectedSprite->color = owned && p->IsTheItemSelected(*pItem) ? liveTheme().completionColor : Colour::white();
  // Without notification, otherwise resetting the toggle would fire the listener that calls
  // Action.
  if (touchToggle != nullptr) touchToggle->setIsOnWithoutNotify(false);
  const bool special = pItem->rarity == RARITY::EPIC || pItem->rarity == RARITY::LEGENDARY;
  if (rarityGFX != nullptr) {
    rarityGFX->gameObject().setActive(special);
    if (special)
      rarityGFX->sprite = CompanionArt::sliced(pItem->rarity == RARITY::EPIC ? "sprites/ui/widgets/tile_epic.png"
                                                                              : "sprites/ui/widgets/tile_legendary.png",
                                               100, 178);
  }
}

// Plays the selection: the badge stays white for 0.3 s while the tile bounces, then takes the
// theme's colour and bounces itself for 0.2 s.
void ItemCustoShop::DisplaySelectItem() {
  if (selectedSprite == nullptr) return;
  selectedSprite->color = Colour::white();
  GameObject* badge = &selectedSprite->gameObject();
  // The callback runs 0.3 s later, when the tile may already be destroyed, so it holds a Ref it
  // can test instead of a raw pointer.
  engine::Ref<engine::ui::Image> image(selectedSprite);
  engine::tween::sequence()
      .appendInterval(0.3)
      .appendCallback([image] {
        if (image) image->color = liveTheme().completionColor;
      })
      .append(engine::tween::punchScale(badge, {1, 1}, 0.2));
  engine::tween::punchScale(&gameObject(), {-0.5f, -0.5f}, 0.3).setEase(engine::Ease::OutElastic);
}

// Undoes the highlight but leaves the badge visible, since the item is still owned.
void ItemCustoShop::Deselect() {
  if (touchToggle != nullptr) touchToggle->setIsOnWithoutNotify(false);
  if (selectedSprite != nullptr) selectedSprite->color = Colour::white();
}

// Hands the tapped item to whichever page is open. The quick panel is asked first, so it takes the
// tap when both are up; with neither open the tap does nothing. Switching the toggle off is
// ignored.
void ItemCustoShop::Action(bool pOn) {
  if (!pOn || communItem == nullptr) return;
  ICompanionHooks& hooks = ICompanionHooks::get();
  if (QuickCustoCat::instance != nullptr && hooks.areQuickOptionsShown() && hooks.isQuickCustoShown()) {
    QuickCustoCat::instance->SelectItem(communItem);
  } else if (CustomisationShopScreen::Instance != nullptr && CustomisationShopScreen::Instance->isActiveAndEnabled()) {
    CustomisationShopScreen::Instance->SelectItem(communItem, this);
  }
}

void equipItem(const CommonItemClass& pItem) {
  PlayerInfo* p = livePlayer();
  if (p == nullptr) return;
  CatAvatar* cat = CatAvatar::Instance;
  switch (pItem.type) {
    case ITEM_TYPE::Cats: p->catCustoIndex = pItem.id; break;
    case ITEM_TYPE::Collars: p->collarCustoIndex = pItem.id; break;
    case ITEM_TYPE::Hats: p->hatCustoIndex = pItem.id; break;
    case ITEM_TYPE::Boxes: p->boxCustoIndex = pItem.id; break;
    case ITEM_TYPE::Glasses: p->glassesCustoIndex = pItem.id; break;
    case ITEM_TYPE::Themes:
      // Themes are worn by the whole interface and not by the cat, so this case returns before
      // cat->wear.
      ICompanionHooks::get().changeTheme(pItem.id, true);
      p->themeIndex = pItem.id;
      return;
    default: return;
  }
  // The index is stored before the cat is dressed, and it is stored even when no main cat exists
  // at the moment.
  if (cat != nullptr) cat->wear(pItem);
}

void ItemCustoShop::Equip() {
  if (communItem == nullptr) return;
  equipItem(*communItem);
  playSound(SOUND_ID::JINGLE_EQUIP);
  saveProfile();
  // Blocks a second tap on the same drop; DisplayDetailedInfo makes the button usable again for
  // the next one.
  if (equipButton != nullptr) equipButton->interactable = false;
}

// Turns the shop look into a reward look, then follows one of two paths: an item already owned
// pays coins instead, a new one is given by its type. Without a profile or a "new" label only the
// name is shown and the result stays 0.
int ItemCustoShop::DisplayDetailedInfo(bool pGrant) {
  granted_ = 0;
  int result = 0;
  if (communItem == nullptr) return 0;
  const CommonItemClass& item = *communItem;
  if (equipButton != nullptr) {
    equipButton->interactable = true;
    equipButton->gameObject().setActive(false);
  }
  setShown(qtyText, false);
  setShown(priceGroup, false);
  setShown(selectedSprite, false);
  setShown(lockedSprite, false);
  if (nameText != nullptr) {
    nameText->gameObject().setActive(true);
    nameText->text = LanguageManager::Instance().getString(item.name);
  }
  PlayerInfo* p = livePlayer();
  if (isNewLabel != nullptr && p != nullptr) {
    isNewLabel->setActive(false);
    setShown(coinsText, false);
    auto countUp = [this](int pTo, double pSeconds) {
      if (coinsText == nullptr) return;
      coinsText->gameObject().setActive(true);
      coinsText->text = "+0";
      engine::Ref<engine::ui::Text> text(coinsText);
      // The running value is shared by the getter and the setter of the tween, both of which
      // outlive this call, so it lives on the heap.
      auto shown = std::make_shared<float>(0.0f);
      engine::tween::to([shown] { return *shown; },
                        [shown, text](float v) {
                          *shown = v;
                          // Adding 0.5 before the cut rounds to the nearest whole number: 12.6
                          // shows as "+13" and 12.4 as "+12".
                          if (text) text->text = "+" + std::to_string(static_cast<int>(v + 0.5f));
                        },
                        static_cast<float>(pTo), pSeconds)
          .setTarget(coinsText);
    };
    auto setNew = [this](const char* pKey) {
      isNewLabel->setActive(true);
      if (isNewText != nullptr) isNewText->text = LanguageManager::Instance().getString(pKey);
    };
    if (p->IsTheItemUnlocked(&item)) {
      setNew("already_own");
      if (equipButton != nullptr) equipButton->gameObject().setActive(false);
      // A duplicate pays a twentieth of its price in whole coins: 1000 gives 50, and a price below
      // 20 gives 0.
      result = item.price / 20;
      countUp(result, 0.8);
      if (pGrant) p->AddCoins(result);
      granted_ = result;
    } else {
      setNew("new");
      // Draws between half the item's quantity and the full quantity: 10 gives the bounds 5 and
      // 10. A quantity of 1 is taken as it is, because halving it would give a lower bound of 0.
      auto amount = [&item] {
        return item.quantity == 1 ? 1 : CompanionRandom::range(item.quantity / 2, item.quantity);
      };
      switch (item.type) {
        case ITEM_TYPE::MagicBrushes:
          if (pGrant) {
            granted_ = amount();
            p->addMagicPaintBrush(granted_);
          }
          break;
        case ITEM_TYPE::Coins:
          // Coins are drawn between a third and the full quantity, so 300 gives the bounds 100 and
          // 300. This happens without pGrant too, so that the tile has an amount to show; brushes
          // and food draw only when granting.
          granted_ = CompanionRandom::range(item.quantity / 3, item.quantity);
          result = granted_;
          if (coinsText != nullptr) {
            coinsText->gameObject().setActive(true);
            coinsText->text = "+" + std::to_string(granted_);
          }
          if (pGrant) p->AddCoins(granted_);
          break;
        case ITEM_TYPE::Food:
          if (pGrant) {
            granted_ = amount();
            p->AddFood(item, granted_);
          }
          break;
        case ITEM_TYPE::Animations: break;
        // Wearables, boxes and themes: these can be put on at once, so the equip button appears.
        // granted_ stays 0 and no quantity is shown.
        default:
          if (equipButton != nullptr) equipButton->gameObject().setActive(true);
          if (pGrant) p->Unlock(item);
          break;
      }
      // Coins already have their own label, so the "x" label is left to brushes and food.
      if (granted_ > 0 && item.type != ITEM_TYPE::Coins && qtyText != nullptr) {
        qtyText->gameObject().setActive(true);
        qtyText->text = "x" + std::to_string(granted_);
      }
      refreshHeader();
    }
  }
  ICompanionHooks::get().earnedGoldByChest(result);
  return result;
}

}  // namespace game
