// The product page's objects.
#include "game/scene/CoinShopScreen.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectGeometry.h"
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
  // The pictures take no raycasts, so a tap anywhere on the pill lands on its background.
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

// The packs' panel is as tall as its rows of packs, under the header; the trade and its entry sit
// just under it (a fixed panel stood mostly empty with one pack, and on a tall phone with four).
class PackPanelFit final : public engine::Component {
 public:
  GameObject* panel = nullptr;
  engine::ui::GridLayoutGroup* grid = nullptr;
  // Holds both the trade and its entry. They get the same y, so only one of them should show at a
  // time.
  std::vector<GameObject*> below;

  static constexpr float TOP = 250.0f;
  // The bottom bar, its banner and the back button.
  static constexpr float BOTTOM = 320.0f;
  // The grid's insets of 40 above and below, as buildCoinShopScreen sets them, plus 20 to spare.
  // Change one with the other or the rows no longer fit the panel.
  static constexpr float INSETS = 2 * 40.0f + 20.0f;
  static constexpr float GAP = 50.0f;

 protected:
  // Runs each frame, so packs shown or hidden later resize the panel without a call from the shop.
  // With two columns, cells 320 high and gaps of 40, four packs give (4 + 1) / 2 = 2 rows and 2 *
  // 320 + 40 + 100 = 780; one pack gives 420.
  void lateUpdate() override {
    if (panel == nullptr || grid == nullptr) return;
    GameObject& cells = grid->gameObject();
    int shown = 0;
    for (int i = 0; i < cells.childCount(); ++i)
      if (cells.child(i)->activeSelf()) ++shown;
    // At least one column avoids a division by zero, and at least one row keeps the panel a cell
    // high while no pack is shown.
    const int columns = std::max(1, grid->constraintCount);
    const int rows = std::max(1, (shown + columns - 1) / columns);
    const float height = static_cast<float>(rows) * grid->cellSize.y + static_cast<float>(rows - 1) * grid->spacing.y + INSETS;
    // The tallest visible object counts, not the sum: the trade, 170 high, takes 220 with its gap,
    // the entry alone takes 180, and with neither shown nothing is kept free.
    float under = 0.0f;
    for (GameObject* o : below)
      if (o->activeSelf()) under = std::max(under, GAP + o->transform().sizeDelta.y);
    // The packs and what is under them stand in the middle of the page's free height.
    const float free = engine::ui::nodeGeometry(gameObject()).rect.height - TOP - BOTTOM;
    // On a page 1920 high the free height is 1920 - 250 - 320 = 1350. Two rows and the trade leave
    // 1350 - 780 - 220 = 350, so top is 250 + 175 = 425. When the content is too tall, the clamp
    // holds the panel at TOP and it grows downwards.
    const float top = TOP + std::max(0.0f, (free - height - under) / 2.0f);
    engine::RectTransform& t = panel->transform();
    t.anchorMin = {0.0f, 1.0f};
    t.anchorMax = {1.0f, 1.0f};
    t.pivot = {0.5f, 1.0f};
    t.anchoredPosition = {0.0f, -top};
    t.sizeDelta = {-48.0f, height};
    // Hidden objects are moved too, so they are in place once shown. Only y is written; x stays as
    // the builder set it.
    for (GameObject* o : below) {
      engine::RectTransform& b = o->transform();
      b.anchorMin = b.anchorMax = {0.5f, 1.0f};
      b.pivot = {0.5f, 1.0f};
      b.anchoredPosition.y = -(top + height + GAP);
    }
  }
};

}  // namespace

engine::GameObject* buildCoinShopScreen(engine::GameObject& pShopRoot, const SceneStyle& pStyle, ShopScreen& pShop) {
  GameObject* page = stretch(pShopRoot, "InAppShop");
  page->setActive(false);
  page->addComponent<InappScreenPanel>();
  pShop.inAppShopScreen = page;
  // These insets last until PackPanelFit first runs and sets its own anchors, position and height.
  GameObject* panel = stretch(*page, "Panel", 24, 24, 250, 880);
  image(*panel, pStyle.panel, SceneStyle::WHITE, true);
  GameObject* grid = stretch(*panel, "Grid", 40, 40, 40, 40);
  auto* layout = grid->addComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = {460, 320};
  layout->spacing = {32, 40};
  layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  // Two cells and their gap take 2 * 460 + 32 = 952, just the grid's width on a page 1080 wide:
  // 1080 - 48 - 80. PackPanelFit works out its rows from this count.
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
  auto* fit = page->addComponent<PackPanelFit>();
  fit->panel = panel;
  fit->grid = layout;
  fit->below = {trade, &entry->gameObject()};
  return page;
}

}  // namespace game
