// Shop pages, product buttons and the brush trade.
#include "game/companion/ShopScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/EconomyAccess.h"
#include "game/progress/PlayerInfo.h"
#include "game/sound/SoundElement.h"

namespace game {
namespace {

using engine::GameObject;
using Colour = engine::Color;

// Switches the shop between its pages, builds the product tiles and applies purchases and brush
// trades to the live profile. A tile keeps the product id given to Init; a click passes it through
// Action to PurchaseItem, which changes the profile, saves and refreshes the header. The coin and
// brush pages share one container: both reuse firstInAppButton, and the brush page adds pooled
// copies that the next page despawns. Scene objects are optional and checked for null before use.
constexpr Colour INK = Colour::fromHex(0x4B3A3A);

// One row supplies both the price shown on the tile and the coins taken by PurchaseItem, so the
// two cannot drift apart.
struct BrushPack {
  std::string_view id;
  int brushes;
  int price;
};
// Row order matters: row k - 1 is paired with the texts "brushes_pack_k" and with
// brushPackImages[k - 1]. Moving a row would put a pack under another pack's name and picture, and
// the loop in DisplayBrushShop expects four rows.
constexpr BrushPack BRUSH_PACKS[] = {{InAppButton::MAGIC_STARS_3_PRODUCT_ID, 3, 30},
                                     {InAppButton::MAGIC_STARS_10_PRODUCT_ID, 10, 100},
                                     {InAppButton::MAGIC_STARS_25_PRODUCT_ID, 25, 250},
                                     {InAppButton::MAGIC_STARS_100_PRODUCT_ID, 100, 500}};

// Grid cells of the two pages: the single coin pack large, the four brush packs two by two;
// sized for our 1080-unit-wide canvas.
constexpr engine::Vec2 COIN_CELL{700.0f, 486.0f};
constexpr engine::Vec2 BRUSH_CELL{460.0f, 320.0f};

// Lets a page skip objects that were not assigned.
void setShown(GameObject* pObject, bool pShown) {
  if (pObject != nullptr) pObject->setActive(pShown);
}

engine::ui::Text* label(GameObject& pParent, const char* pName, engine::Vec2 pAnchor, engine::Vec2 pPosition,
                        engine::Vec2 pSize, float pFontSize, Colour pColour) {
  GameObject* o = engine::ui::createRect(pParent, pName, pAnchor, pPosition, pSize);
  engine::ui::Text* t = engine::ui::addText(*o, "", pFontSize, pColour);
  t->bestFit = true;
  // Long translations may shrink to 60% of the wanted size; a 42 label can go down to 25.2.
  t->bestFitMinSize = pFontSize * 0.6f;
  t->bestFitMaxSize = pFontSize;
  return t;
}

}  // namespace

// ---------------------------------------------------------------- product buttons

void makeInAppButton(GameObject& pObject) {
  pObject.transform().setFixedSize({460, 320});
  auto* button = pObject.addComponent<InAppButton>();
  auto* background = engine::ui::addImage(pObject, CompanionArt::sliced("sprites/ui/widgets/tile.png", 100, 178),
                                          Colour::white(), engine::ui::Image::Type::Sliced);
  // The picture grows with the cell: the coin page's single pack is shown large.
  GameObject* picture = pObject.createChild("Picture");
  picture->transform().anchorMin = {0.2f, 0.45f};
  picture->transform().anchorMax = {0.8f, 0.95f};
  // With no extra size the anchors alone decide: 60% of the width and half the height, so 276 by
  // 160 in a brush cell and 420 by 243 in the coin cell.
  picture->transform().sizeDelta = {0, 0};
  button->imageItem = engine::ui::addImage(*picture, nullptr);
  button->imageItem->preserveAspect = true;
  // The decorative images ignore touches, so that a tap on them reaches the button's background.
  button->imageItem->raycastTarget = false;
  button->nameTxt = label(pObject, "Name", {0.5f, 0}, {0, 118}, {420, 52}, 42, INK);
  button->descriptionTxt = label(pObject, "Description", {0.5f, 0}, {0, 80}, {420, 36}, 26, Colour::fromHex(0x6F605A));
  GameObject* price = engine::ui::createRect(pObject, "Price", {0.5f, 0}, {0, 38}, {300, 56});
  button->priceTxt = label(*price, "Amount", {0.5f, 0.5f}, {22, 0}, {200, 56}, 42, INK);
  GameObject* coin = engine::ui::createRect(*price, "Coin", {0.5f, 0.5f}, {-70, 0}, {48, 48});
  engine::ui::addImage(*coin, CompanionArt::sprite("sprites/ui/icons/coin.png"))->raycastTarget = false;
  button->ObjCoin = coin;
  GameObject* ad = engine::ui::createRect(pObject, "Video", {1, 1}, {-42, -42}, {64, 64});
  engine::ui::addImage(*ad, CompanionArt::sprite("sprites/ui/icons/video.png"))->raycastTarget = false;
  button->ObjAd = ad;
  auto* click = pObject.addComponent<engine::ui::Button>();
  addClickSound(pObject);
  click->targetGraphic = background;
  // The id is read at click time, so a pooled tile given a new product by Init needs no new
  // listener. The captured pointer is to a component on the same object as the button.
  click->onClick.addListener([button] { button->Action(); });
}

void InAppButton::Init(const std::string& pInAPPid, const std::string& pNameTxt, const std::string& pDescriptionTxt,
                       const std::string& pSprite, bool pIsShowAd, int pPrice, bool pIsHidenDes) {
  inappStringID = pInAPPid;
  if (nameTxt != nullptr) nameTxt->text = pNameTxt;
  if (descriptionTxt != nullptr) {
    descriptionTxt->text = pDescriptionTxt;
    descriptionTxt->gameObject().setActive(!pIsHidenDes);
  }
  // A price of 0 means no price at all: the text is emptied and the coin icon hidden with it.
  if (priceTxt != nullptr) priceTxt->text = pPrice != 0 ? std::to_string(pPrice) : std::string();
  setShown(ObjCoin, pPrice != 0);
  if (imageItem != nullptr) {
    imageItem->sprite = CompanionArt::sprite(pSprite);
    // A missing picture is made fully transparent. White has to be set again otherwise, because a
    // reused tile may have been transparent for its previous product.
    imageItem->color = imageItem->sprite ? Colour::white() : Colour(1, 1, 1, 0);
  }
  setShown(ObjAd, pIsShowAd);
}

void InAppButton::Action() { PurchaseItem(inappStringID); }

void InAppButton::PurchaseItem(std::string_view pId) {
  PlayerInfo* p = livePlayer();
  if (p == nullptr) return;
  ICompanionHooks& hooks = ICompanionHooks::get();
  // Remembers a match in the pack table, so that a brush pack, bought or refused, is not logged as
  // unknown at the end of the chain below.
  bool known = false;
  for (const BrushPack& pack : BRUSH_PACKS) {
    if (pId != pack.id) continue;
    known = true;
    // Having exactly the price is enough: 30 coins buy the pack of 3 and leave 0.
    if (p->coins < pack.price) {
      hooks.showToast("金币不足！");
    } else {
      p->addMagicPaintBrush(pack.brushes);
      p->AddCoins(-pack.price);
    }
  }
  if (pId == COINS_1_PRODUCT_ID) {
    known = true;
    // The callback fetches the profile again and does its own save and header refresh, so it works
    // whether the hook runs it at once or after this function has returned.
    hooks.showReward([] {
      if (PlayerInfo* player = livePlayer()) {
        player->AddCoins(1000);
        saveProfile();
        refreshHeader();
      }
    });
  } else if (pId == COINS_2_PRODUCT_ID) {
    p->AddCoins(1000);
  } else if (pId == COINS_3_PRODUCT_ID) {
    p->AddCoins(2000);
  } else if (pId == COINS_4_PRODUCT_ID) {
    p->AddCoins(7000);
  } else if (pId == NO_ADDS_PRODUCT_ID) {
    p->disableAds();
    // The purchase can be run without a shop on screen, hence the check.
    if (ShopScreen::Instance != nullptr) ShopScreen::Instance->UpdateDisplay();
  } else if (!known) {
    engine::logInfo("unknown product ignored: " + std::string(pId));
  }
  saveProfile();
  // The online save is tried only outside a level; the save before it and the header refresh after
  // it happen either way.
  if (!hooks.isLevelPlaying()) hooks.trySaveOnline();
  refreshHeader();
}

// ---------------------------------------------------------------- shop

ShopScreen::~ShopScreen() {
  if (Instance == this) Instance = nullptr;
}

void ShopScreen::awake() {
  Instance = this;
  // Gives the customisation page a way to open the coin page without knowing this class. The
  // callback holds this, so the shop must outlive any use of it.
  if (custoShopScreen != nullptr) custoShopScreen->displayBuyCoins = [this] { DisplayCoinShop(); };
}

void ShopScreen::onDestroy() {
  // The comparison keeps the pointer of another shop that has woken since.
  if (Instance == this) Instance = nullptr;
}

void ShopScreen::onEnable() {
  // The shop opens on its title page each time, whichever page was showing when it was closed.
  DisplayTitle();
  UpdateDisplay();
}

void ShopScreen::moveCatToCorner() {
  if (CatAvatar::Instance != nullptr) CatAvatar::Instance->MoveToLeftTopCornerShop();
}

void ShopScreen::showTrade(bool pShown) {
  // The entry and the trade are never shown together, and the entry needs isDisplayingBrush, which
  // is why DisplayBrushShop sets that flag before calling this.
  if (tradeEntry != nullptr) tradeEntry->setActive(!pShown && isDisplayingBrush);
  // The group is switched as a whole when there is one; otherwise only the single trade button is.
  if (tradeGroup != nullptr) tradeGroup->setActive(pShown);
  else if (tradeButton != nullptr) tradeButton->gameObject().setActive(pShown);
}

void ShopScreen::DisplayTitle() {
  setShown(titleShopScreen, true);
  if (custoShopScreen != nullptr) custoShopScreen->gameObject().setActive(false);
  setShown(inAppShopScreen, false);
  showTrade(false);
  isDisplayingBrush = false;
  isDisplayingCoins = false;
}

void ShopScreen::UpdateDisplay() {
  setShown(premuimButton, false);
  setShown(premuimButtonOK, false);
  if (premuimPrice != nullptr) premuimPrice->text = "空的";
  UpdateTradeButton();
}

void ShopScreen::UpdateTradeButton() {
  const PlayerInfo* p = livePlayer();
  // Without a profile the player counts as having no brushes, and both buttons are disabled.
  const bool any = p != nullptr && p->magicPaintBrushNumber >= 1;
  if (tradeButton != nullptr) tradeButton->interactable = any;
  if (tradeAllButton != nullptr) tradeAllButton->interactable = any;
}

void ShopScreen::DisplayCustoShop() {
  setShown(titleShopScreen, false);
  if (custoShopScreen != nullptr) custoShopScreen->gameObject().setActive(true);
  moveCatToCorner();
}

// Collects the active children in sibling order, which on the brush page is the pack order.
// Inactive tiles are left out, so the result matches what the page shows.
std::vector<InAppButton*> ShopScreen::productButtons() const {
  std::vector<InAppButton*> out;
  if (firstInAppButton == nullptr) return out;
  GameObject* parent = firstInAppButton->gameObject().parent();
  for (int i = 0; parent != nullptr && i < parent->childCount(); ++i)
    if (parent->child(i)->activeSelf())
      if (auto* b = parent->child(i)->getComponent<InAppButton>()) out.push_back(b);
  return out;
}

void ShopScreen::DisplayCoinShop() {
  isDisplayingCoins = true;
  isDisplayingBrush = false;
  setShown(titleShopScreen, false);
  if (custoShopScreen != nullptr) custoShopScreen->gameObject().setActive(false);
  setShown(inAppShopScreen, true);
  showTrade(false);
  // Removes the brush page's copies, leaving firstInAppButton as the single tile for the coin
  // pack.
  despawnAll();
  UpdateTradeButton();
  if (firstInAppButton != nullptr) {
    LanguageManager& texts = LanguageManager::Instance();
    firstInAppButton->gameObject().setActive(true);
    // The 1000 here is the amount the player receives, shown beside the coin icon, not a cost. It
    // must match the amount granted for COINS_1_PRODUCT_ID in PurchaseItem. The video icon is on
    // and the description hidden.
    firstInAppButton->Init(std::string(InAppButton::COINS_1_PRODUCT_ID), texts.getString("coins_pack_1"),
                           texts.getString("coins_pack_1_desc"), coinsPackImages.empty() ? std::string() : coinsPackImages[0],
                           true, 1000, true);
  }
  if (grid != nullptr)
    if (auto* layout = grid->getComponent<engine::ui::GridLayoutGroup>()) {
      layout->cellSize = COIN_CELL;
      layout->constraintCount = 1;
    }
  moveCatToCorner();
}

void ShopScreen::DisplayBrushShop() {
  isDisplayingBrush = true;
  isDisplayingCoins = false;
  setShown(titleShopScreen, false);
  // Unlike the coin page in the original flow this also closes the customisation page, whose
  // buttons would otherwise stay on screen over the packs.
  if (custoShopScreen != nullptr) custoShopScreen->gameObject().setActive(false);
  setShown(inAppShopScreen, true);
  showTrade(false);
  // Clears copies from an earlier visit first; otherwise opening the page twice would add three
  // more tiles.
  despawnAll();
  if (firstInAppButton != nullptr) {
    LanguageManager& texts = LanguageManager::Instance();
    GameObject* parent = firstInAppButton->gameObject().parent();
    engine::ObjectPool& pool = gameObject().scene().engine().service<engine::Pools>().pool("InAppButton", makeInAppButton);
    for (int k = 1; k <= 4; ++k) {
      // The first pack uses the scene's own tile; the other three come from the pool, which builds
      // them with makeInAppButton.
      InAppButton* b = k == 1 ? firstInAppButton : spawn<InAppButton>(pool, parent);
      if (b == nullptr) continue;
      b->gameObject().setActive(true);
      b->gameObject().transform().localScale = {1, 1};
      // Fixes the pack order on the page, whatever order the pool returns its copies in.
      b->gameObject().setSiblingIndex(k - 1);
      const BrushPack& pack = BRUSH_PACKS[k - 1];
      // For k = 2 the texts are "brushes_pack_2" and "brushes_pack_2_desc", and the row is the
      // pack of 10 brushes for 100 coins. The size check below keeps a short picture list from
      // being read past its end.
      const std::string key = "brushes_pack_" + std::to_string(k);
      b->Init(std::string(pack.id), texts.getString(key), texts.getString(key + "_desc"),
              static_cast<std::size_t>(k - 1) < brushPackImages.size() ? brushPackImages[static_cast<std::size_t>(k - 1)]
                                                                       : std::string(),
              false, pack.price, false);
    }
  }
  if (grid != nullptr)
    if (auto* layout = grid->getComponent<engine::ui::GridLayoutGroup>()) {
      layout->cellSize = BRUSH_CELL;
      layout->constraintCount = 2;
    }
  moveCatToCorner();
}

void ShopScreen::displayKitCatShop() {
  setShown(titleShopScreen, false);
  if (custoShopScreen != nullptr) custoShopScreen->gameObject().setActive(false);
  moveCatToCorner();
}

void ShopScreen::TradeAction(int pCount) {
  if (PlayerInfo* p = livePlayer()) {
    // A trade is done in full or not at all: asking for 5 with 3 brushes held changes neither
    // brushes nor coins.
    if (pCount > 0 && p->magicPaintBrushNumber >= pCount) {
      p->magicPaintBrushNumber -= pCount;
      // Three brushes bring 15 coins. The cheapest pack costs 500 for 100 brushes, also 5 each, so
      // buying and trading back gains nothing; a higher rate here or a cheaper pack would let
      // players make coins.
      p->AddCoins(5 * pCount);
    }
  }
  saveProfile();
  UpdateTradeButton();
  if (CatAvatar::Instance != nullptr) CatAvatar::Instance->BeHappyOnce();
}

void ShopScreen::DisplayTrade() {
  // The brush page has to be built first, because DisplayBrushShop itself hides the trade;
  // showTrade(true) must therefore come last.
  if (!isDisplayingBrush) DisplayBrushShop();
  UpdateTradeButton();
  showTrade(true);
}

void ShopScreen::TradeAllAction() {
  const PlayerInfo* p = livePlayer();
  // With no profile or no brushes this passes 0, which TradeAction's check for a positive count
  // turns away.
  TradeAction(p != nullptr ? p->magicPaintBrushNumber : 0);
}

void ShopScreen::BuyItem(const std::string& pName) { engine::logInfo(pName); }

}  // namespace game
