// The product page's objects.
#include "game/scene/CoinShopScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "game/companion/ShopPanels.h"
#include "game/companion/ShopScreen.h"
#include "game/scene/SceneStyle.h"

namespace game {
namespace {

using engine::GameObject;

// A round trade button: brushes in, coins out.
engine::ui::Button* tradeButton(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, engine::Vec2 pPosition,
                                bool pAll) {
  GameObject* o = place(pParent, pName, {0.5f, 0}, pPosition, {420, 150});
  auto* background = image(*o, pStyle.pill, pAll ? SceneStyle::PLUM : SceneStyle::LAVENDER, true);
  GameObject* brush = place(*o, "Brush", {0.5f, 0.5f}, {-110, 4}, {96, 96});
  image(*brush, pStyle.icon("magic_brush"))->raycastTarget = false;
  GameObject* arrow = place(*o, "Arrow", {0.5f, 0.5f}, {0, 4}, {64, 64});
  image(*arrow, pStyle.icon("arrow_right"))->raycastTarget = false;
  GameObject* coin = place(*o, "Coin", {0.5f, 0.5f}, {110, 4}, {96, 96});
  image(*coin, pStyle.icon("coin"))->raycastTarget = false;
  if (pAll) {
    GameObject* plus = place(*o, "All", {1, 1}, {-30, -26}, {60, 60});
    image(*plus, pStyle.icon("plus"))->raycastTarget = false;
  }
  auto* button = o->addComponent<engine::ui::Button>();
  button->targetGraphic = background;
  return button;
}

}  // namespace

engine::GameObject* buildCoinShopScreen(engine::GameObject& pShopRoot, const SceneStyle& pStyle, ShopScreen& pShop) {
  GameObject* page = stretch(pShopRoot, "InAppShop");
  page->setActive(false);
  page->addComponent<InappScreenPanel>();
  pShop.inAppShopScreen = page;
  GameObject* panel = stretch(*page, "Panel", 24, 24, 250, 880);
  image(*panel, pStyle.panel, SceneStyle::WHITE, true);
  GameObject* grid = stretch(*panel, "Grid", 40, 40, 40, 40);
  auto* layout = grid->addComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = {460, 320};
  layout->spacing = {32, 40};
  layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 2;
  pShop.grid = grid;
  GameObject* first = grid->createChild("Product");
  makeInAppButton(*first);
  pShop.firstInAppButton = first->getComponent<InAppButton>();
  pShop.brushPackImages = {"sprites/shop/brushes_pack_1.png", "sprites/shop/brushes_pack_2.png",
                           "sprites/shop/brushes_pack_3.png", "sprites/shop/brushes_pack_4.png"};
  pShop.coinsPackImages = {"sprites/shop/coins_pack_1.png", "sprites/shop/coins_pack_2.png", "sprites/shop/coins_pack_3.png",
                           "sprites/shop/coins_pack_4.png"};

  // The trade sits under the packs; the shop shows it on its trade page.
  GameObject* trade = place(*page, "Trade", {0.5f, 0}, {0, 700}, {1000, 170});
  pShop.tradeButton = tradeButton(*trade, pStyle, "TradeOne", {-230, 10}, false);
  pShop.tradeAllButton = tradeButton(*trade, pStyle, "TradeAll", {230, 10}, true);
  onClick<ShopScreen>(pShop.tradeButton, &pShop, [](ShopScreen& s) { s.TradeAction(); });
  onClick<ShopScreen>(pShop.tradeAllButton, &pShop, [](ShopScreen& s) { s.TradeAllAction(); });
  pShop.tradeGroup = trade;
  // The brush page's way to the trade, where the trade goes.
  engine::ui::Button* entry = pillButton(*page, pStyle, "TradeEntry", {0.5f, 0}, {0, 710}, {620, 130}, SceneStyle::LAVENDER,
                                         "shop_trade", "magic_brush", SceneStyle::SMALL_SIZE);
  onClick<ShopScreen>(entry, &pShop, [](ShopScreen& s) { s.DisplayTrade(); });
  entry->gameObject().setActive(false);
  pShop.tradeEntry = &entry->gameObject();
  return page;
}

}  // namespace game
